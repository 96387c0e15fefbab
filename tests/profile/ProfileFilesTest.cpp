#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform_storage/FileSizeCap.h"
#include "../support/TestWorld.h"
#include "Analytics.h"
#include "TempStorage.h"
#include "platform/log/Log.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/Services.h"
#include "td/GlobalProfile.h"
#include "td/profile/FileHandler.h"

namespace td::profile {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::TempStorage;

void append(Bytes& out, std::initializer_list<uint8_t> bytes) {
    out.insert(out.end(), bytes);
}
void appendText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A profile whose every field holds something.
std::shared_ptr<Profile> fullProfile() {
    auto p = std::make_shared<Profile>();
    p->clean();
    p->setRubies(1234);
    p->setLastLoc(3);
    p->setLoc(1);
    p->setMob(21);
    p->setMob(5);
    p->setObject(45);
    p->setUpgrade(17);
    p->setUpgrade(300);
    p->setBoost(2);
    p->setLevelStars(1, 4, 3);
    p->setPassed(1, 4, true);
    p->setLevelScore(2, 0, 4000000000u);
    p->setAchiev(7, 19990);
    p->increaseVersion();
    return p;
}

TEST(ProfileFile, ACleanRecordHasTheseBytes) {
    FileHandler::registerAliases();
    Profile p;
    p.clean();
    Bytes expected;
    append(expected, {0x0A, 0x07, 0x19});  // externalisable object, class alias of 12 bytes
    appendText(expected, "ProfileAlias");
    append(expected, {0, 0, 0, 0, 0, 0, 0, 0});  // rubies, last location
    append(expected, {0x10, 0x01, 0x00, 0x23});  // empty object vector typed by an alias of 17 bytes
    appendText(expected, "AchievRecordAlias");
    append(expected, {0x0E, 0x03, 0x00, 0, 0, 0, 0});  // locations: 0
    append(expected, {0x0E, 0x01, 0x00});              // mobs
    append(expected, {0x0E, 0x0F, 0x00});              // objects: the seven defaults
    for (uint8_t id : {0, 1, 2, 95, 9, 8, 96}) append(expected, {0, 0, 0, id});
    append(expected, {0x0E, 0x01, 0x00});  // upgrades
    append(expected, {0x10, 0x01, 0x00, 0x21});
    appendText(expected, "LevelRecordAlias");
    append(expected, {0x0E, 0x01, 0x00});              // boosts
    append(expected, {0, 0, 0, 0, 0x00, 0x00, 0x00});  // sync time 0.0f, not dirty, sync text ""
    append(expected, {0xFF, 0xFF, 0xFF, 0xFF});        // version -1
    Bytes actual = FileHandler::encode(p);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(int(actual[i]), int(expected[i])) << "byte " << i;
}

TEST(ProfileFile, ARecordWithLevelsAndAnAchievementHasTheseBytes) {
    // Written out by hand from the AMF 3 rules: the second record of a class refers to the
    // traits of the first, and a class name met before (as the vector's type) is a string
    // reference.
    FileHandler::registerAliases();
    Profile p;
    p.clean();
    p.setRubies(1234);
    p.setLastLoc(3);
    p.setAchiev(7, 300);
    p.setLevelStars(1, 4, 3);
    p.setPassed(1, 4, true);
    p.setLevelScore(2, 0, 4000000000u);
    p.increaseVersion();
    Bytes expected;
    append(expected, {0x0A, 0x07, 0x19});  // object 0, traits 0 inline, string 0
    appendText(expected, "ProfileAlias");
    append(expected, {0, 0, 0x04, 0xD2, 0, 0, 0, 3});  // rubies 1234, last location 3
    append(expected, {0x10, 0x03, 0x00, 0x23});        // object 1: a vector of one, string 1
    appendText(expected, "AchievRecordAlias");
    append(expected, {0x0A, 0x07, 0x02});              // object 2, traits 1 inline, name = string 1
    append(expected, {0, 0, 0, 7, 0, 0, 0x01, 0x2C});  // id 7, progress 300
    append(expected, {0x0E, 0x03, 0x00, 0, 0, 0, 0});  // object 3: locations 0
    append(expected, {0x0E, 0x01, 0x00});              // object 4: mobs
    append(expected, {0x0E, 0x0F, 0x00});              // object 5: the seven default objects
    for (uint8_t id : {0, 1, 2, 95, 9, 8, 96}) append(expected, {0, 0, 0, id});
    append(expected, {0x0E, 0x01, 0x00});        // object 6: upgrades
    append(expected, {0x10, 0x05, 0x00, 0x21});  // object 7: a vector of two, string 2
    appendText(expected, "LevelRecordAlias");
    append(expected, {0x0A, 0x07, 0x04});  // object 8, traits 2 inline, name = string 2
    append(expected, {0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 0, 1});  // 1/4, 3 stars, passed
    append(expected, {0x0A, 0x09});                                         // object 9, traits 2 by reference
    append(expected, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0x6B, 0x28, 0x00, 0});  // 2/0, score
    append(expected, {0x0E, 0x01, 0x00});                                               // object 10: boosts
    append(expected, {0, 0, 0, 0, 0x01, 0x00, 0x00});  // sync time 0.0f, dirty, sync text ""
    append(expected, {0, 0, 0, 1});                    // version 1
    EXPECT_EQ(FileHandler::encode(p), expected);

    auto read = FileHandler::decode(expected);
    ASSERT_FALSE(read->isCorrupted());
    EXPECT_EQ(read->getAchievProgress(7), 300u);
    ASSERT_EQ(read->getLevels().size(), 2u);
    EXPECT_TRUE(read->isLevelPassed(1, 4));
    EXPECT_EQ(read->getLevelStars(1, 4), 3u);
    EXPECT_FALSE(read->isLevelPassed(2, 0));
    EXPECT_EQ(read->getLevelScore(2, 0), 4000000000u);
    EXPECT_EQ(read->getRubies(), 1234u);
    EXPECT_EQ(read->getVersion(), 1);
}

TEST(ProfileFile, AFullRecordSurvivesTheRoundTrip) {
    FileHandler::registerAliases();
    auto original = fullProfile();
    auto copy = FileHandler::decode(FileHandler::encode(*original));
    ASSERT_FALSE(copy->isCorrupted());
    EXPECT_EQ(copy->getRubies(), 1234u);
    EXPECT_EQ(copy->getLastLoc(), 3u);
    EXPECT_EQ(copy->getLocs(), (IdList{0, 1}));
    EXPECT_EQ(copy->getMobs(), (IdList{21, 5}));
    EXPECT_EQ(copy->getObjects(), original->getObjects());
    EXPECT_EQ(copy->getUpgrades(), (IdList{17, 300}));
    EXPECT_EQ(copy->getBoosts(), (IdList{2}));
    EXPECT_EQ(copy->getLevelStars(1, 4), 3u);
    EXPECT_TRUE(copy->isLevelPassed(1, 4));
    EXPECT_EQ(copy->getLevelScore(2, 0), 4000000000u);
    EXPECT_FALSE(copy->isLevelPassed(2, 0));
    EXPECT_EQ(copy->getAchievProgress(7), 19990u);
    EXPECT_TRUE(copy->isDirty());
    EXPECT_EQ(copy->getLastSyncText(), std::string(""));
    EXPECT_EQ(copy->getVersion(), 1);
    EXPECT_EQ(FileHandler::encode(*copy), FileHandler::encode(*original));
}

TEST(ProfileFile, ABodyEndingAfterTheDirtyFlagHasNoTextAndNoVersion) {
    FileHandler::registerAliases();
    Profile p;
    p.clean();
    Bytes bytes = FileHandler::encode(p);
    bytes.resize(bytes.size() - 6);  // drop the empty text and the version
    auto read = FileHandler::decode(bytes);
    ASSERT_FALSE(read->isCorrupted());
    EXPECT_FALSE(read->getLastSyncText().has_value());
    EXPECT_EQ(read->getVersion(), -1);
    EXPECT_EQ(FileHandler::encode(*read), FileHandler::encode(p));  // the next write adds both
}

// The stored bytes of a record with another version (the version is the body's last field).
Bytes withVersion(const Profile& p, int32_t version) {
    FileHandler::registerAliases();
    Bytes bytes = FileHandler::encode(p);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(uint32_t(version) >> (24 - 8 * i));
    return bytes;
}

// Writes a copy of slot 0 with the given version, or damaged bytes when the version is absent.
void writeCopy(platform::Storage& storage, uint32_t copy, std::optional<int32_t> version,
               uint32_t rubies = 0) {
    if (!version) {
        storage.write(FileHandler::fileName(0, copy), Bytes{0x0A, 0x07, 0x19, 'P'});
        return;
    }
    Profile p;
    p.clean();
    p.setRubies(rubies);
    storage.write(FileHandler::fileName(0, copy), withVersion(p, *version));
}

struct PickCase {
    std::optional<int32_t> a, b, c;
    int32_t version;
    uint32_t position;
};

TEST(FileHandler, LoadsTheNewestIntactCopy) {
    const PickCase cases[] = {
        {5, 6, 4, 6, 1},     {7, 5, 6, 7, 0},  {3, 4, 5, 5, 2},
        {-1, -1, -1, -1, 0}, {{}, 8, 9, 9, 2},  // a damaged A is repaired and loses
        {7, {}, 9, 9, 2},                       // a damaged B does not hide the newer C
        {{}, {}, {}, -1, 0}, {4, 4, 2, 4, 0},
    };
    for (const auto& c : cases) {
        TempStorage temp;
        FileHandler::registerAliases();
        writeCopy(*temp.storage(), 0, c.a);
        writeCopy(*temp.storage(), 1, c.b);
        writeCopy(*temp.storage(), 2, c.c);
        FileHandler files(temp.storage());
        EXPECT_EQ(files.getCurrent()->getVersion(), c.version);
        EXPECT_EQ(files.getPosition(0), c.position);
        EXPECT_FALSE(files.getCurrent()->isCorrupted());
    }
}

TEST(FileHandler, FirstStartCreatesNineCleanCopiesAndRotatesFromB) {
    TempStorage temp;
    FileHandler files(temp.storage());
    for (uint32_t slot = 0; slot < 3; ++slot) {
        for (uint32_t copy = 0; copy < 3; ++copy) {
            auto bytes = temp.storage()->read(FileHandler::fileName(slot, copy));
            ASSERT_TRUE(bytes) << slot << copy;
            EXPECT_EQ(FileHandler::decode(*bytes)->getVersion(), -1);
        }
        EXPECT_EQ(files.getPosition(slot), 0u);
    }
    EXPECT_TRUE(temp.storage()->exists("profile2_2"));
    auto versionOf = [&](uint32_t copy) {
        return FileHandler::decode(*temp.storage()->read(FileHandler::fileName(1, copy)))->getVersion();
    };
    files.select(1);
    ASSERT_TRUE(files.save());
    EXPECT_EQ(versionOf(1), 1);
    ASSERT_TRUE(files.save());
    EXPECT_EQ(versionOf(2), 2);
    ASSERT_TRUE(files.save());
    EXPECT_EQ(versionOf(0), 3);
    // Slot 0 was never saved.
    EXPECT_EQ(FileHandler::decode(*temp.storage()->read("profile0_1"))->getVersion(), -1);
}

TEST(FileHandler, TheCounterWrapsToOneInEveryCopy) {
    TempStorage temp;
    FileHandler::registerAliases();
    writeCopy(*temp.storage(), 0, -1);
    writeCopy(*temp.storage(), 1, Profile::MAX_VERSION - 1);
    writeCopy(*temp.storage(), 2, 5);
    FileHandler files(temp.storage());
    ASSERT_EQ(files.getPosition(0), 1u);
    ASSERT_TRUE(files.save());
    for (uint32_t copy = 0; copy < 3; ++copy) {
        EXPECT_EQ(FileHandler::decode(*temp.storage()->read(FileHandler::fileName(0, copy)))->getVersion(),
                  1);
    }
    // The three writes went to C, A and B; the next one follows B.
    EXPECT_EQ(files.getPosition(0), 1u);
    ASSERT_TRUE(files.save());
    EXPECT_EQ(FileHandler::decode(*temp.storage()->read("profile0_2"))->getVersion(), 2);
}

TEST(FileHandler, ATruncatedCopyLeavesTheOlderIntactOne) {
    FileHandler::registerAliases();
    Profile newer;
    newer.clean();
    newer.setRubies(20);
    newer.setAchiev(3, 7);
    newer.setLevelStars(0, 1, 2);
    newer.increaseVersion();
    newer.increaseVersion();  // version 2
    const Bytes full = FileHandler::encode(newer);
    // Every other copy made once; each case copies them and cuts copy B.
    TempStorage base;
    { FileHandler fresh(base.storage()); }
    writeCopy(*base.storage(), 0, 1, 10);
    for (size_t cut = 0; cut < full.size(); ++cut) {
        TempStorage temp;
        std::filesystem::copy(
            base.folder(), temp.folder(),
            std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        {
            std::ofstream out(temp.folder() / "profile0_1", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(full.data()), static_cast<std::streamsize>(cut));
        }
        FileHandler files(temp.storage());
        // Cut anywhere, the newer copy is no longer newer: the older intact copy is loaded.
        EXPECT_EQ(files.getCurrent()->getRubies(), 10u) << "cut at " << cut;
        EXPECT_EQ(files.getCurrent()->getVersion(), 1) << "cut at " << cut;
    }
    // With no other copy the slot starts clean.
    for (size_t cut : {size_t(0), size_t(5), full.size() / 2, full.size() - 1}) {
        TempStorage temp;
        temp.storage()->write("profile0", Bytes(full.begin(), full.begin() + static_cast<long>(cut)));
        FileHandler files(temp.storage());
        EXPECT_EQ(files.getCurrent()->getRubies(), 0u);
        EXPECT_EQ(files.getCurrent()->getLocs(), (IdList{0}));
        EXPECT_EQ(files.getCurrent()->getVersion(), -1);
    }
}

Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Something in place of a profile copy that cannot be read: a failing disk (injected, since
// the tests may run as root, whom no permission keeps out), a folder, a link that loops.
enum class Blocker { ReadError, Folder, LinkLoop };

void block(const std::filesystem::path& folder, const std::string& name, Blocker how) {
    std::error_code ignored;
    switch (how) {
        case Blocker::ReadError:
            platform::Storage::setReadFault([name](std::string_view file) { return file == name ? EIO : 0; });
            break;
        case Blocker::Folder:
            std::filesystem::remove(folder / name, ignored);
            std::filesystem::create_directory(folder / name);
            std::ofstream(folder / name / "inside") << "kept";
            break;
        case Blocker::LinkLoop:
            std::filesystem::remove(folder / name, ignored);
            std::filesystem::create_symlink(name, folder / name);
            break;
    }
}

class UnreadableCopy : public ::testing::TestWithParam<Blocker> {
protected:
    void TearDown() override { platform::Storage::setReadFault(nullptr); }
};

TEST_P(UnreadableCopy, IsLeftAsItIsAndTheNewestReadableCopyIsUsed) {
    FileHandler::registerAliases();
    TempStorage temp;
    writeCopy(*temp.storage(), 0, 3, 30);
    writeCopy(*temp.storage(), 1, 4, 40);  // the newest, but it cannot be read
    writeCopy(*temp.storage(), 2, 2, 20);
    const Bytes stored = fileBytes(temp.folder() / "profile0_1");
    block(temp.folder(), "profile0_1", GetParam());
    platform::log::Capture log;
    FileHandler files(temp.storage());
    EXPECT_TRUE(log.contains("profile", "profile0_1 cannot be read"));
    EXPECT_EQ(files.getCurrent()->getRubies(), 30u);
    // The rotation passes it by: A, then C, then A again.
    for (uint32_t expected : {2u, 0u, 2u}) {
        ASSERT_TRUE(files.save());
        EXPECT_EQ(files.getPosition(0), expected);
    }
    platform::Storage::setReadFault(nullptr);
    switch (GetParam()) {
        case Blocker::ReadError:
            EXPECT_EQ(fileBytes(temp.folder() / "profile0_1"), stored);
            break;
        case Blocker::Folder:
            EXPECT_TRUE(std::filesystem::is_directory(temp.folder() / "profile0_1"));
            break;
        case Blocker::LinkLoop:
            EXPECT_TRUE(std::filesystem::is_symlink(temp.folder() / "profile0_1"));
            break;
    }
}

TEST_P(UnreadableCopy, AllThreeUnreadableKeepTheProgressAndEverySaveFails) {
    FileHandler::registerAliases();
    TempStorage temp;
    std::array<Bytes, 3> stored;
    for (uint32_t copy = 0; copy < 3; ++copy) {
        writeCopy(*temp.storage(), copy, int32_t(copy) + 1, 100);
        stored[copy] = fileBytes(temp.folder() / FileHandler::fileName(0, copy));
    }
    const Blocker how = GetParam();
    if (how == Blocker::ReadError) {
        platform::Storage::setReadFault(
            [](std::string_view file) { return file.starts_with("profile0") ? EIO : 0; });
    } else {
        for (uint32_t copy = 0; copy < 3; ++copy) block(temp.folder(), FileHandler::fileName(0, copy), how);
    }
    qvtest::TestWorld world;
    const auto& fakes = world.fakes;
    platform::log::Capture log;
    {
        FileHandler files(temp.storage());
        EXPECT_EQ(files.getCurrent()->getRubies(), 0u);  // a clean record in memory only
        EXPECT_FALSE(files.save());
        EXPECT_FALSE(files.save());
        // Reported once, in the log and to analytics; the other slots still save.
        const auto entries = log.entries();
        EXPECT_EQ(std::count_if(
                      entries.begin(), entries.end(),
                      [](const auto& e) { return e.message.find("cannot be saved") != std::string::npos; }),
                  1);
        EXPECT_TRUE(log.contains("profile", "slot 0 cannot be saved"));
        const auto names = fakes.analytics->names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "error"), 1);
        files.select(1);
        EXPECT_TRUE(files.save());
    }
    platform::Storage::setReadFault(nullptr);
    if (how == Blocker::ReadError) {
        for (uint32_t copy = 0; copy < 3; ++copy)
            EXPECT_EQ(fileBytes(temp.folder() / FileHandler::fileName(0, copy)), stored[copy]) << copy;
        FileHandler again(temp.storage());  // readable again: the progress is all there
        EXPECT_EQ(again.getCurrent()->getRubies(), 100u);
        EXPECT_EQ(again.getCurrent()->getVersion(), 3);
    }
}

std::string blockerName(const ::testing::TestParamInfo<Blocker>& info) {
    static const char* const names[] = {"ReadError", "Folder", "LinkLoop"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Blockers, UnreadableCopy,
                         ::testing::Values(Blocker::ReadError, Blocker::Folder, Blocker::LinkLoop),
                         blockerName);

TEST(FileHandler, ASaveMovesOnPastACopyThatCannotBeReplaced) {
    TempStorage temp;
    FileHandler files(temp.storage());
    ASSERT_TRUE(files.save());  // version 1 in copy B
    // A folder where copy C should go makes its write fail: the save goes to A instead.
    std::filesystem::remove(temp.folder() / "profile0_2");
    std::filesystem::create_directory(temp.folder() / "profile0_2");
    platform::log::Capture log;
    files.getCurrent()->setRubies(99);
    EXPECT_TRUE(files.save());
    EXPECT_EQ(files.getPosition(0), 0u);
    EXPECT_TRUE(log.contains("profile", "profile0_2 cannot be written"));
    files.getCurrent()->setRubies(98);
    EXPECT_TRUE(files.save());  // B, then A again past the folder
    EXPECT_TRUE(files.save());
    EXPECT_EQ(files.getPosition(0), 0u);
    FileHandler reloaded(temp.storage());
    EXPECT_EQ(reloaded.getCurrent()->getRubies(), 98u);
    EXPECT_EQ(reloaded.getCurrent()->getVersion(), 4);
}

// The newest copy cannot be read for one run (a passing fault of the disk): the run goes on
// from the copy before it and saves. At the next start that copy reads again, with the version
// the run's first save had also reached; the run's save must still win, then and after.
TEST(FileHandler, AfterACopyThatCouldNotBeReadTheNextSaveWinsEveryLaterPick) {
    FileHandler::registerAliases();
    TempStorage temp;
    writeCopy(*temp.storage(), 0, 3, 30);
    writeCopy(*temp.storage(), 1, 4, 40);
    writeCopy(*temp.storage(), 2, 5, 50);  // the newest
    const Bytes newest = fileBytes(temp.folder() / "profile0_2");
    platform::Storage::setReadFault([](std::string_view file) { return file == "profile0_2" ? EIO : 0; });
    {
        FileHandler files(temp.storage());
        ASSERT_EQ(files.getCurrent()->getRubies(), 40u);
        files.getCurrent()->setRubies(41);
        ASSERT_TRUE(files.save());
        EXPECT_EQ(files.getPosition(0), 0u);  // past the copy that cannot be read
        EXPECT_GE(files.getCurrent()->getVersion(), 4 + FileHandler::UNREAD_VERSION_STEP);
        files.getCurrent()->setRubies(42);
        ASSERT_TRUE(files.save());  // later saves of the run count on from there
        EXPECT_EQ(files.getPosition(0), 1u);
    }
    platform::Storage::setReadFault(nullptr);
    EXPECT_EQ(fileBytes(temp.folder() / "profile0_2"), newest);
    // Each later start finds the newest save, as the rotation goes on over all three copies.
    for (uint32_t rubies : {43u, 44u, 45u, 46u}) {
        FileHandler files(temp.storage());
        EXPECT_EQ(files.getCurrent()->getRubies(), rubies - 1);
        files.getCurrent()->setRubies(rubies);
        ASSERT_TRUE(files.save());
    }
    EXPECT_EQ(FileHandler(temp.storage()).getCurrent()->getRubies(), 46u);
}

// Writes that fail as on a full disk (past a limit on the size of files): the progress stays in
// memory, every file stays as it was, and each failure is reported once, in the log and to
// analytics, until a write succeeds again. A fresh folder fails at its first start too, when
// the clean copies are made.
TEST(FileHandler, FailedWritesAreReportedOnceAndLeaveTheFilesAsTheyWere) {
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "a fresh folder" : "a folder with progress");
        FileHandler::registerAliases();
        TempStorage temp;
        if (!fresh) {
            FileHandler first(temp.storage());
            first.getCurrent()->setRubies(10);
            ASSERT_TRUE(first.save());
        }
        std::vector<std::pair<std::string, Bytes>> stored;
        for (const auto& entry : std::filesystem::directory_iterator(temp.folder()))
            stored.emplace_back(entry.path().filename().string(), fileBytes(entry.path()));
        stored.emplace_back("settings", Bytes{});
        // The analytics wrapper (with the settings it keeps its id in) is there before.
        qvtest::TestWorld::Setup settings;
        settings.storage = temp.folder() / "settings";
        qvtest::TestWorld world(settings);
        const auto& fakes = world.fakes;
        Analytics::getInstance();
        platform::log::Capture log;
        {
            FileSizeCap cap(0);
            FileHandler files(temp.storage());
            EXPECT_EQ(files.getCurrent()->getRubies(), fresh ? 0u : 10u);
            for (uint32_t rubies : {11u, 12u, 13u}) {
                files.getCurrent()->setRubies(rubies);
                EXPECT_FALSE(files.save());
            }
            EXPECT_EQ(files.getCurrent()->getRubies(), 13u);
        }
        const std::string folder = temp.folder().string();
        // The copy tried last is the one written last (B after the first save, A in a fresh folder).
        const std::string last = fresh ? "/profile0" : "/profile0_1";
        EXPECT_TRUE(log.contains("profile", "profile slot 0 cannot be saved (cannot write " + folder + last +
                                                ": File too large); its progress is kept for this run only"));
        EXPECT_EQ(log.contains("profile",
                               "the clean profile copies profile0, profile0_1, profile0_2, "
                               "profile1, profile1_1, profile1_2, profile2, profile2_1, profile2_2 "
                               "cannot be stored (cannot write " +
                                   folder + "/profile0: File too large)"),
                  fresh);
        EXPECT_EQ(log.count(), fresh ? 2u : 1u);
        const auto names = fakes.analytics->names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "error"), fresh ? 2 : 1);
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temp.folder())) {
            ++files;
            if (entry.path().filename() == "settings") continue;
            const auto it = std::find_if(stored.begin(), stored.end(),
                                         [&](const auto& s) { return s.first == entry.path().filename(); });
            ASSERT_NE(it, stored.end()) << entry.path();
            EXPECT_EQ(fileBytes(entry.path()), it->second) << entry.path();
        }
        EXPECT_EQ(files, stored.size());
    }
}

TEST(FileHandler, ACopyTooLargeToBeAProfileIsDamagedWithoutBeingRead) {
    FileHandler::registerAliases();
    TempStorage temp;
    writeCopy(*temp.storage(), 0, 3, 30);
    writeCopy(*temp.storage(), 2, 2, 20);
    {
        // Sparse: three gigabytes that take no room on the disk.
        std::ofstream(temp.folder() / "profile0_1").put('x');
        std::filesystem::resize_file(temp.folder() / "profile0_1", 3ull << 30);
    }
    platform::log::Capture log;
    FileHandler files(temp.storage());
    EXPECT_EQ(files.getCurrent()->getRubies(), 30u);
    EXPECT_TRUE(log.contains("profile", "profile0_1 is damaged"));
    // Replaced by a clean copy, as any damaged one.
    EXPECT_EQ(std::filesystem::file_size(temp.folder() / "profile0_1"), FileHandler::encode([] {
                                                                            Profile p;
                                                                            p.clean();
                                                                            return p;
                                                                        }())
                                                                            .size());
}

TEST(Profile, VersionCounterSkipsZeroAndWraps) {
    Profile p;
    EXPECT_EQ(p.getVersion(), -1);
    p.increaseVersion();
    EXPECT_EQ(p.getVersion(), 1);
    p = *FileHandler::decode(withVersion(p, Profile::MAX_VERSION - 1));
    p.increaseVersion();
    EXPECT_EQ(p.getVersion(), 0);
    p.increaseVersion();
    EXPECT_EQ(p.getVersion(), 1);
    p.dropVersion();
    EXPECT_EQ(p.getVersion(), -1);
}

}  // namespace
}  // namespace td::profile
