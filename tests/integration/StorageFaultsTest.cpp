// The real game, headless, over a storage folder with faults in it: a profile copy the disk
// cannot read, a copy replaced by a folder, a copy of gigabytes, a damaged settings file and a
// temporary file of an interrupted write. The game starts, keeps what it could not read as it
// was, and reports every problem.
//
// The tests may run as root, whom no permission keeps out of a file, so the unreadable copy is
// made by the storage's read-fault seam; the folder and the sparse file are real.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Constants.h"
#include "Launch.h"
#include "ProcessObjects.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/profile/FileHandler.h"
#include "td/profile/ProfileHandler.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A copy of slot 0 holding `rubies` at save count `version`.
Bytes profileCopy(std::uint32_t rubies, std::int32_t version) {
    td::profile::FileHandler::registerAliases();
    td::profile::Profile p;
    p.clean();
    p.setRubies(rubies);
    p.setLevelStars(1, 0, 3);
    p.setPassed(1, 0, true);
    for (std::int32_t i = 0; i < version; ++i) p.increaseVersion();
    return td::profile::FileHandler::encode(p);
}

}  // namespace

class StorageFaultsTest : public launching::RealGame {};

TEST_F(StorageFaultsTest, TheGameStartsKeepsWhatItCannotReadAndReportsEachProblem) {
    const std::filesystem::path folder = world.folder() / "storage";
    std::filesystem::create_directories(folder);

    // Slot 0: copy A readable (500 rubies), copy B newer but unreadable, copy C a folder.
    writeFile(folder / "profile0", profileCopy(500, 5));
    const Bytes unreadable = profileCopy(900, 9);
    writeFile(folder / "profile0_1", unreadable);
    std::filesystem::create_directory(folder / "profile0_2");
    // Slot 1: copy B three gigabytes, sparse.
    std::ofstream(folder / "profile1_1").put('x');
    std::filesystem::resize_file(folder / "profile1_1", 3ull << 30);
    // The settings: one number out of range among entries that still read.
    const std::string settingsFile = platform::KeyValueStore::fileName(Constants::ID);
    const std::string damaged = R"({"enLastTime": 1e309, "second": true, "sound": 0.5})";
    writeFile(folder / settingsFile, Bytes(damaged.begin(), damaged.end()));
    // Half a write that never finished, an hour ago.
    std::ofstream(folder / ".profile0.Ab12Cd") << "half";
    std::filesystem::last_write_time(folder / ".profile0.Ab12Cd",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    platform::Storage::setReadFault([](std::string_view name) { return name == "profile0_1" ? EIO : 0; });
    platform::log::Capture log;
    world.moveStorage(folder);

    std::uint32_t rubies = 0, stars = 0;
    launching::Launch run = launching::launch(launching::inTheMenu(), "faults.png", {}, [&] {
        auto& profile = td::profile::ProfileHandler::getInstance();
        profile.select(0);
        rubies = profile.getRubies();
        stars = profile.getLevelStars(1, 0);
    });
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(run.main);
    EXPECT_TRUE(run.main->isInitialized()) << run.main->getStartupError();
    // "second" could still be read: this is not a first launch, so the menu opens.
    EXPECT_TRUE(run.main->getMenu());
    EXPECT_FALSE(run.main->getGame());
    EXPECT_EQ(rubies, 500u);  // the newest copy that could be read
    EXPECT_EQ(stars, 3u);
    run = {};
    platform::Storage::setReadFault(nullptr);

    EXPECT_EQ(fileBytes(folder / "profile0_1"), unreadable);  // byte for byte
    EXPECT_TRUE(std::filesystem::is_directory(folder / "profile0_2"));
    EXPECT_LT(std::filesystem::file_size(folder / "profile1_1"), 1000u);  // damaged: a clean copy
    EXPECT_EQ(fileBytes(folder / platform::KeyValueStore::damagedFileName(Constants::ID)),
              Bytes(damaged.begin(), damaged.end()));
    EXPECT_FALSE(std::filesystem::exists(folder / ".profile0.Ab12Cd"));

    EXPECT_TRUE(log.contains("profile", "profile0_1 cannot be read"));
    EXPECT_TRUE(log.contains("profile", "profile0_2 cannot be read"));
    EXPECT_TRUE(log.contains("profile", "profile1_1 is damaged"));
    EXPECT_TRUE(log.contains("settings", "is kept as"));
    EXPECT_TRUE(
        log.contains("storage", "removed 1 temporary file left by interrupted writes in " + folder.string()));

    // Readable again, the copy that was kept gives the player the newest progress.
    world.moveStorage(folder);
    {
        ProcessObjects objects;
        EXPECT_EQ(td::profile::ProfileHandler::getInstance().getRubies(), 900u);
    }
}
