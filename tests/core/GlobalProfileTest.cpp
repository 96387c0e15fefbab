/*
 * Checks the settings store: its defaults, the conversion between kinds of value, what survives a
 * restart and what happens when storage fails. Tests write through the GlobalProfile instance,
 * call restart to begin a new launch over the same folder, and then fetch the instance anew to
 * read back. Two kinds of failure are kept apart: a store that cannot be opened drops what is
 * written, while one whose writes fail keeps the values for the run. The failure tests put a limit
 * on file size for the length of a block and read the log and the recorded analytics afterwards.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../platform_storage/FileSizeCap.h"
#include "CoreFixture.h"
#include "platform/log/Log.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/storage/KeyValueStore.h"
#include "td/GlobalProfile.h"

using td::GlobalProfile;

class GlobalProfileTest : public CoreFixture {};

TEST_F(GlobalProfileTest, AFreshStoreGivesEveryDefault) {
    auto& settings = GlobalProfile::getInstance();
    ASSERT_TRUE(settings.isAccessible());
    EXPECT_FALSE(settings.isSecond());
    EXPECT_DOUBLE_EQ(settings.getSound(), 1);
    EXPECT_DOUBLE_EQ(settings.getMusic(), 1);
    EXPECT_FALSE(settings.isSoundMuted());
    EXPECT_FALSE(settings.isMusicMuted());
    // The second argument is returned when the key is missing; without it the answer is 0, as on
    // the next line.
    EXPECT_EQ(settings.getInt("saleBuyingProductIndex", -1), -1);
    EXPECT_EQ(settings.getInt("enCount"), 0);
    EXPECT_EQ(settings.getString("uuid"), std::nullopt);
    EXPECT_FALSE(settings.getBoolean(GlobalProfile::ACCEPT_LICENSE));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(settings.getObject("nextLoc")));
}

TEST_F(GlobalProfileTest, ValuesSurviveARestartButTheVolumesComeBackAtOne) {
    auto& settings = GlobalProfile::getInstance();
    settings.setSound(0.25);
    settings.setMusic(0);
    settings.muteMusic(true);
    settings.setSecond(true);
    settings.setString("lastSelectedLang", "fr");
    settings.setInt("enLastTime", 1700000000);
    // Each call adds one, so two calls for the same number give a count of 2 after the restart.
    settings.setGood(3);
    settings.setGood(3);
    EXPECT_DOUBLE_EQ(settings.getSound(), 0.25);

    restart();
    auto& again = GlobalProfile::getInstance();
    // The volume was 0.25 before the restart. Only the volumes go back to 1; the mute flag set
    // beside them is kept.
    EXPECT_DOUBLE_EQ(again.getSound(), 1);
    EXPECT_DOUBLE_EQ(again.getMusic(), 1);
    EXPECT_TRUE(again.isMusicMuted());
    EXPECT_TRUE(again.isSecond());
    EXPECT_EQ(again.getString("lastSelectedLang"), "fr");
    EXPECT_EQ(again.getInt("enLastTime"), 1700000000);
    EXPECT_TRUE(again.hasGood(3));
    EXPECT_EQ(again.getGoodCount(3), 2u);
    EXPECT_FALSE(again.hasGood(4));
}

TEST_F(GlobalProfileTest, NoneUnsetsAndOtherKindsAreConverted) {
    auto& settings = GlobalProfile::getInstance();
    settings.setInt("nextLoc", 4);
    // Storing the empty value takes the key out, so the next read returns its fallback of 9 and
    // not the earlier 4.
    settings.setObject("nextLoc", std::monostate{});
    EXPECT_EQ(settings.getInt("nextLoc", 9), 9);

    settings.setObject("real", 7.9);
    settings.setObject("negative", -7.9);
    // This is 2^32 + 1. Read as a 32-bit integer it wraps round to 1, while 7.9 and -7.9 simply
    // lose their fraction and become 7 and -7.
    settings.setObject("wraps", 4294967297.0);
    settings.setObject("flag", true);
    settings.setObject("text", std::string("12"));
    EXPECT_EQ(settings.getInt("real"), 7);
    EXPECT_EQ(settings.getInt("negative"), -7);
    EXPECT_EQ(settings.getInt("wraps"), 1);
    EXPECT_EQ(settings.getInt("flag"), 1);
    EXPECT_EQ(settings.getInt("text"), 12);
    EXPECT_TRUE(settings.getBoolean("real"));
    EXPECT_TRUE(settings.getBoolean("text"));
    EXPECT_EQ(settings.getString("real"), "7.9");
    EXPECT_EQ(settings.getString("flag"), "true");
}

TEST_F(GlobalProfileTest, TimesBeyond32BitsSurviveARestart) {
    auto& settings = GlobalProfile::getInstance();
    // Larger than 2147483647, the highest 32-bit value, so it must be stored in a form that keeps
    // it exact.
    const std::int64_t after2038 = 4102444800;  // 2100-01-01
    settings.setInt64("enLastTime", after2038);
    settings.setInt64("saleStartTime", 1700000000);
    settings.setInt64("lastSaleTime", -5);
    restart();
    auto& again = GlobalProfile::getInstance();
    EXPECT_EQ(again.getInt64("enLastTime"), after2038);
    EXPECT_EQ(again.getInt64("saleStartTime"), 1700000000);
    EXPECT_EQ(again.getInt("saleStartTime"), 1700000000) << "32-bit values stay integers";
    EXPECT_EQ(again.getInt64("lastSaleTime"), -5);
    EXPECT_EQ(again.getInt64("missing", 7), 7);
    // Text that is no number counts as a missing value here and gives the fallback, unlike the
    // text 12 in the test before.
    again.setObject("text", std::string("not a number"));
    EXPECT_EQ(again.getInt64("text", 3), 3);
}

TEST_F(GlobalProfileTest, ABatchReachesStorageWithItsFlush) {
    auto& settings = GlobalProfile::getInstance();
    // The last argument holds back the write, so that several values can go to storage together
    // with one flush.
    settings.setObject("a1", std::int32_t{120}, false);
    settings.setObject("a2", std::int32_t{5}, false);
    {
        std::string error;
        // Opens the same store a second time to see what has really been written; the settings
        // object itself would already answer with the new value.
        auto peek = platform::KeyValueStore::open(std::string(Constants::ID), &error);
        ASSERT_TRUE(peek) << error;
        EXPECT_FALSE(peek->has("a1"));
    }
    settings.flush();
    restart();
    EXPECT_EQ(GlobalProfile::getInstance().getInt("a1"), 120);
    EXPECT_EQ(GlobalProfile::getInstance().getInt("a2"), 5);
}

TEST_F(GlobalProfileTest, AnUnopenableStoreGivesDefaultsAndDropsWrites) {
    // This also restarts the game, so the instance has to be fetched after it.
    breakStorage();
    auto& settings = GlobalProfile::getInstance();
    EXPECT_FALSE(settings.isAccessible());
    settings.setSecond(true);
    settings.setInt("enCount", 3);
    settings.setGood(1);
    settings.flush();
    // Nothing is kept even for the run: the reads give the default or the fallback passed in, as
    // if the setters had not been called.
    EXPECT_FALSE(settings.isSecond());
    EXPECT_EQ(settings.getInt("enCount", -2), -2);
    EXPECT_EQ(settings.getGoodCount(1), 0u);
    EXPECT_DOUBLE_EQ(settings.getSound(), 1);
}

// The settings file's text as it is on the disk.
std::string settingsFileText(const std::filesystem::path& folder) {
    // Opened as binary so that the comparison is byte for byte. A file that does not exist reads
    // as empty text.
    std::ifstream in(folder / platform::KeyValueStore::fileName(Constants::ID), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t countOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

// Writes that fail (here past a limit on the size of files, as on a full disk) keep the values
// for the run and leave the file as it was; the failure is reported once, in the log and to
// analytics, and again only after a write has gone through in between.
TEST_F(GlobalProfileTest, FailedWritesAreReportedOnceAndTheValuesKeptForTheRun) {
    auto& settings = GlobalProfile::getInstance();
    settings.setString("lastSelectedLang", "fr");
    // Creates the wrapper before the file is read, because it stores its user id when it starts.
    // Done later, that write would fall under the cap.
    Analytics::getInstance();
    const std::string before = settingsFileText(world.folder() / "storage");
    platform::log::Capture log;
    {
        // With a limit of 0 no file can grow, so each write in this block fails. The limit is
        // lifted when the block ends.
        FileSizeCap cap(0);
        settings.setString("lastSelectedLang", "de");
        settings.setSound(0.5);
        // Held back and then flushed, so that a failing flush is covered as well as the setters
        // that write at once.
        settings.setObject("a1", std::int32_t{3}, false);
        settings.flush();
        settings.setSecond(true);
        EXPECT_TRUE(settings.isWriteFailing());
    }
    EXPECT_EQ(settings.getString("lastSelectedLang"), "de");
    EXPECT_DOUBLE_EQ(settings.getSound(), 0.5);
    EXPECT_TRUE(settings.isSecond());
    EXPECT_EQ(settingsFileText(world.folder() / "storage"), before);
    // Several writes failed in the block, yet the log holds one entry in all.
    ASSERT_EQ(log.count(), 1u);
    const std::string file =
        (world.folder() / "storage" / platform::KeyValueStore::fileName(Constants::ID)).string();
    EXPECT_TRUE(
        log.contains("settings", "settings cannot be saved (cannot write " + file + ": File too large)"));
    EXPECT_EQ(countOf(fakes.analytics->names(), "error"), 1u);

    // The next write that goes through takes everything kept; a later failure is new.
    settings.setInt("enCount", 2);
    EXPECT_FALSE(settings.isWriteFailing());
    restart();
    EXPECT_EQ(GlobalProfile::getInstance().getString("lastSelectedLang"), "de");
    // This value was never set again: it reached the file with the later write of enCount.
    EXPECT_EQ(GlobalProfile::getInstance().getInt("a1"), 3);
    {
        FileSizeCap cap(0);
        GlobalProfile::getInstance().setInt("enCount", 4);
    }
    // One entry from the first block and one from the second, since a write succeeded between
    // them.
    EXPECT_EQ(log.count("settings"), 2u);
}

// At the start the store is written before the analytics wrapper exists (the volumes), and the
// wrapper's first act is to keep its user id in it: the error waits for the wrapper and is sent
// once.
TEST_F(GlobalProfileTest, AFailureAtTheStartReachesAnalyticsOnce) {
    restart();
    platform::log::Capture log;
    {
        // The cap has to stand before the instance is fetched, so that the very first write of the
        // launch already fails.
        FileSizeCap cap(0);
        GlobalProfile::getInstance();
        Analytics::getInstance();
    }
    EXPECT_EQ(log.count("settings"), 1u);
    EXPECT_EQ(countOf(fakes.analytics->names(), "error"), 1u);
    EXPECT_FALSE(std::filesystem::exists(world.folder() / "storage" /
                                         platform::KeyValueStore::fileName(Constants::ID)));
}
