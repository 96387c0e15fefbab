/*
 * Checks a folder store that reads and writes whole files by name, putting new content in place
 * through a temporary file and a rename. The tests list the folder as well as asking Storage,
 * since a leftover temporary file shows only there. Failures are provoked with real objects: a
 * file where a folder should be, a size cap, links and a pipe. Old temporary files are removed
 * while a Storage is being built, so those tests plant them first and construct it afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FileSizeCap.h"
#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

using platform::Storage;

namespace {

// Sorted because the iterator promises no order. Names that start with a dot are listed too, so
// temporary files show up.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A file written `age` ago, as one left by a write long past.
void writeAged(const std::filesystem::path& path, std::chrono::seconds age) {
    // The stream closes at the end of this statement. If it were still open, its write could come
    // after the time set below and make the file young again.
    std::ofstream(path) << "half";
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

// Five seconds past the limit, so that these files are clearly stale.
constexpr std::chrono::seconds kOld = Storage::kStaleTemporaryAge + std::chrono::seconds(5);

}  // namespace

TEST(Storage, WritesReadsAndReplacesWholeFiles) {
    TempFolder temp;
    Storage storage(temp.path());
    ASSERT_TRUE(storage.isAvailable());
    EXPECT_FALSE(storage.exists("profile0"));
    EXPECT_FALSE(storage.read("profile0").has_value());

    // Contains a zero byte and 0xFF, which handling the content as text could lose.
    std::vector<std::uint8_t> bytes{0x0A, 0x07, 0x00, 0xFF, 0x01};
    ASSERT_TRUE(storage.write("profile0", bytes));
    EXPECT_TRUE(storage.exists("profile0"));
    EXPECT_EQ(storage.read("profile0"), bytes);

    ASSERT_TRUE(storage.writeText("profile0", "shorter"));
    EXPECT_EQ(storage.readText("profile0"), "shorter");
    // An empty file is still a file: reading it gives an empty string, not the missing value that
    // an absent name gives.
    ASSERT_TRUE(storage.writeText("empty", ""));
    EXPECT_EQ(storage.readText("empty"), "");
    EXPECT_EQ(folderEntries(temp.path()), (std::vector<std::string>{"empty", "profile0"}));
}

TEST(Storage, CreatesAMissingFolderAndIsUnavailableWhenItCannot) {
    TempFolder temp;
    // Neither "a" nor "b" exists yet, so both levels have to be created.
    Storage nested(temp.path() / "a" / "b");
    EXPECT_TRUE(nested.isAvailable());
    EXPECT_TRUE(nested.writeText("x", "1"));

    std::ofstream(temp.path() / "plain") << "a file where the folder should be";
    // In place before the constructor, which is where the reason is logged.
    platform::log::Capture log;
    Storage blocked(temp.path() / "plain" / "store");
    EXPECT_FALSE(blocked.isAvailable());
    EXPECT_FALSE(blocked.writeText("x", "1"));
    EXPECT_FALSE(blocked.exists("x"));
    EXPECT_FALSE(blocked.read("x"));
    EXPECT_EQ(blocked.load("x").status, Storage::ReadStatus::Unreadable);
    // Said once, with the folder and the cause; every failure after it gives the same words.
    const std::string reason = "the storage folder " + (temp.path() / "plain" / "store").string() +
                               " cannot be used (Not a directory)";
    EXPECT_EQ(blocked.unavailableReason(), reason);
    EXPECT_EQ(blocked.lastError(), reason);
    // The failed calls above added no lines of their own.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_TRUE(log.contains("storage", reason));
}

TEST(Storage, RefusesNamesThatLeaveTheFolder) {
    TempFolder temp;
    // The store sits one level down, so "../outside" would reach a real file next to it if the
    // name were let through.
    Storage storage(temp.path() / "inner");
    std::ofstream(temp.path() / "outside") << "keep";
    // The length 3 keeps the zero byte inside the string. Without it the text would stop there and
    // become the harmless name "a".
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../outside", "sub/file", "a\\b",
                                                            std::string("a\0b", 3), std::string(201, 'x')}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Storage::isValidName(name));
        EXPECT_FALSE(storage.writeText(name, "changed"));
        EXPECT_FALSE(storage.exists(name));
        EXPECT_FALSE(storage.read(name).has_value());
    }
    EXPECT_TRUE(folderEntries(temp.path() / "inner").empty());
    // Read directly, past Storage, to see that the file outside the folder was not touched.
    std::ifstream in(temp.path() / "outside");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    EXPECT_TRUE(Storage::isValidName("com.example.Game.json"));
    EXPECT_TRUE(Storage::isValidName("profile2_1"));
}

TEST(Storage, AWriteThatFailsHalfWayLeavesTheOldContent) {
    TempFolder temp;
    Storage storage(temp.path());
    ASSERT_TRUE(storage.writeText("profile0", "old content"));

    std::string large(256 * 1024, 'n');
    {
        // 256 KiB against a cap of 4096 bytes. The block ends the cap before the last write, which
        // has to succeed.
        FileSizeCap cap(4096);
        EXPECT_FALSE(storage.writeText("profile0", large));
    }
    // The error names the file, so a log line tells which write failed.
    EXPECT_NE(storage.lastError().find("profile0"), std::string::npos);
    EXPECT_EQ(storage.readText("profile0"), "old content");
    EXPECT_EQ(folderEntries(temp.path()), (std::vector<std::string>{"profile0"}))
        << "temporary file left behind";

    // A failed write leaves the Storage usable: the same content goes through once there is room.
    EXPECT_TRUE(storage.writeText("profile0", large));
    EXPECT_EQ(storage.readText("profile0"), large);
}

TEST(Storage, AFailedRenameLeavesNoTemporaryFile) {
    TempFolder temp;
    Storage storage(temp.path());
    // A rename cannot put a file over a folder, so the data is written in full and only the last
    // step fails. The temporary file must then be removed.
    std::filesystem::create_directory(temp.path() / "taken");
    std::ofstream(temp.path() / "taken" / "child") << "x";

    EXPECT_FALSE(storage.writeText("taken", "data"));
    // A folder does not count as a stored file, even under a valid name.
    EXPECT_FALSE(storage.exists("taken"));
    EXPECT_FALSE(storage.read("taken").has_value());
    EXPECT_EQ(folderEntries(temp.path()), (std::vector<std::string>{"taken"}));
}

TEST(Storage, LoadTellsAMissingFileFromOneThatCannotBeRead) {
    using Status = Storage::ReadStatus;
    TempFolder temp;
    Storage storage(temp.path());
    ASSERT_TRUE(storage.writeText("file", "12345"));
    std::filesystem::create_directory(temp.path() / "folder");
    // A link to itself: following it never arrives, so the system reports an error other than a
    // missing file.
    std::filesystem::create_symlink("loop", temp.path() / "loop");
    // The target is missing but the link is there, so this is Unreadable, not Missing.
    std::filesystem::create_symlink("nowhere", temp.path() / "dangling");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo((temp.path() / "pipe").c_str(), 0600), 0);
    std::ofstream(temp.path() / "huge").put('x');
    std::filesystem::resize_file(temp.path() / "huge", 3ull << 30);  // sparse

    struct Case {
        const char* name;
        std::uint64_t limit;
        Status status;
    };
    // The limit itself is allowed: five bytes pass with a limit of 5 and are too large with 4.
    const Case cases[] = {
        {"file", 5, Status::Read},
        {"file", 4, Status::TooLarge},
        {"absent", 100, Status::Missing},
        {"folder", 100, Status::Unreadable},
        {"loop", 100, Status::Unreadable},
        {"dangling", 100, Status::Unreadable},
        {"pipe", 100, Status::Unreadable},  // not opened for reading: nothing hangs
        {"huge", 1u << 20, Status::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Storage::ReadResult result = storage.load(c.name, c.limit);
        EXPECT_EQ(result.status, c.status);
        // An error text is present exactly when the read failed.
        EXPECT_EQ(result.ok(), result.error.empty());
        const std::vector<std::uint8_t> bytes = c.status == Status::Read
                                                    ? std::vector<std::uint8_t>{'1', '2', '3', '4', '5'}
                                                    : std::vector<std::uint8_t>{};
        EXPECT_EQ(result.bytes, bytes);
    }
    EXPECT_FALSE(storage.read("huge").has_value());  // read() has a limit too

    // The hook returns an error number for a name, or 0 for no fault. "file" was readable above,
    // so its failure now comes from the hook alone, while "absent" gets 0 and stays Missing.
    Storage::setReadFault([](std::string_view name) { return name == "file" ? EIO : 0; });
    EXPECT_EQ(storage.load("file").status, Status::Unreadable);
    EXPECT_EQ(storage.load("absent").status, Status::Missing);
    // The hook belongs to the class, not to this object, so leaving it set would break reads in
    // later tests.
    Storage::setReadFault(nullptr);
}

TEST(Storage, TemporaryFilesOfInterruptedWritesAreRemovedAtStart) {
    TempFolder temp;
    {
        Storage first(temp.path());
        ASSERT_TRUE(first.writeText("profile0", "kept"));
    }
    // The shape of a temporary name: a dot, the file's name, another dot and six characters.
    const char* stale[] = {".profile0.a1B2c3", ".com.example.Game.json.XyZ789"};
    // Each differs from that shape in one way and must stay, however old: no suffix, a suffix of
    // three characters, no leading dot, a suffix of five, and the real file itself.
    const char* others[] = {".profile0", ".hidden.txt", "profile0.a1B2c3", ".profile0.a1B2c", "profile0"};
    for (const char* name : stale) writeAged(temp.path() / name, kOld);
    for (const char* name : others)
        if (std::string(name) != "profile0") writeAged(temp.path() / name, kOld);
    std::filesystem::create_directory(temp.path() / ".folder.abcdef");
    // Written a moment ago, or held by a writer of another process: a write may be under way.
    writeAged(temp.path() / ".profile1.young1", std::chrono::seconds(0));
    writeAged(temp.path() / ".profile2.locked", kOld);
    // A lock taken with flock belongs to the opened file, so it blocks another open even within
    // this process and can play the part of a second one. It must be held until the constructor
    // below has finished.
    const int held = ::open((temp.path() / ".profile2.locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    platform::log::Capture log;
    Storage storage(temp.path());
    ::close(held);
    std::vector<std::string> expected(std::begin(others), std::end(others));
    expected.insert(expected.end(), {".folder.abcdef", ".profile1.young1", ".profile2.locked"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(temp.path()), expected);
    EXPECT_EQ(storage.readText("profile0"), "kept");
    // One line gives the total for both files.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_TRUE(log.contains(
        "storage", "removed 2 temporary files left by interrupted writes in " + temp.path().string()));
}

TEST(Storage, ManyTemporaryFilesGiveOneLine) {
    TempFolder temp;
    constexpr int kFiles = 5000;
    for (int i = 0; i < kFiles; ++i) {
        char name[32];
        // Six digits with leading zeros, as in .profile0.000042, so that every name has the shape
        // of a temporary file. At 16 characters it fits the buffer.
        std::snprintf(name, sizeof name, ".profile0.%06d", i);
        writeAged(temp.path() / name, kOld);
    }
    platform::log::Capture log;
    Storage storage(temp.path());
    EXPECT_TRUE(folderEntries(temp.path()).empty());
    // 5000 removals must not give 5000 lines.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_TRUE(log.contains("storage", "removed 5000 temporary files"));
}

TEST(Storage, ConfigureReplacesTheProcessWideFolder) {
    TempFolder temp;
    Storage::configure(temp.path() / "one");
    ASSERT_TRUE(Storage::instance().writeText("f", "1"));
    Storage::configure(temp.path() / "two");
    // The file was written to "one", so it must not be visible once the shared instance works in
    // "two".
    EXPECT_FALSE(Storage::instance().exists("f"));
    EXPECT_EQ(Storage::instance().folder(), temp.path() / "two");
    // The instance outlives this test, and its folder is deleted with temp, so it is given up
    // first.
    Storage::reset();
}
