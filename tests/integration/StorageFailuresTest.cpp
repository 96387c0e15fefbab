// The game itself (the program, through its main with --storage), headless, over storage
// folders where writing fails: a full folder, a read-only one holding the player's progress, a
// fresh read-only one, a folder under a limit on the size of files, and a folder that cannot be
// made at all. The game plays on (status 0), each failure is reported once with the file and the
// cause, and what was stored before is still there byte for byte.
//
// A full and a read-only folder are real: small memory file systems mounted for the test, which
// needs root (as CI runs it); elsewhere those cases are skipped, saying why.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../platform_storage/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// The game for a few hundred frames over `storage`; `shell` runs before it (a ulimit).
Outcome play(const fs::path& storage, const std::string& shell = "") {
    const std::string command = (shell.empty() ? "" : shell + " && ") + "exec '" + QV_GAME_BINARY +
                                "' --headless --frames 200 --storage '" + storage.string() + "' 2>&1";
    Outcome r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), p)) r.output += buffer.data();
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

using Files = std::map<std::string, std::string>;

Files filesIn(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    return files;
}

void restore(const Files& files, const fs::path& folder) {
    for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A memory file system of `kib` KiB mounted on `folder` while it lives; empty() says why not.
class SmallMount {
public:
    SmallMount(const fs::path& folder, int kib) : folder_(folder) {
        fs::create_directories(folder);
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            why_ =
                std::string("cannot mount a small file system (") + std::strerror(errno) + "); it takes root";
    }
    ~SmallMount() {
        if (why_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;

    const std::string& why() const { return why_; }
    bool readOnly() {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Takes all the room that is left.
    void fill() {
        std::ofstream out(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size())) {
        }
    }

private:
    fs::path folder_;
    std::string why_;
};

// The player's progress and settings, as a first run of the game leaves them (made once).
const Files& firstRun() {
    static const Files files = [] {
        TempFolder temp;
        const Outcome run = play(temp.path() / "first");
        EXPECT_EQ(run.status, 0) << run.output;
        return filesIn(temp.path() / "first");
    }();
    return files;
}

enum class Fault { Full, ReadOnly, FreshReadOnly, SizeLimit, NoFolder };

struct Case {
    Fault fault;
    const char* name;
    // The cause the reports give.
    const char* cause;
};

class StorageFailures : public ::testing::TestWithParam<Case> {};

TEST_P(StorageFailures, TheGamePlaysOnReportsEachFailureOnceAndKeepsWhatWasStored) {
    const Case& c = GetParam();
    TempFolder temp;
    const Files& progress = firstRun();
    ASSERT_EQ(progress.size(), 10u);  // nine profile copies and the settings
    const std::string settings = "com.halvern.Dravenhold.json";
    ASSERT_TRUE(progress.count(settings));
    fs::path folder = temp.path() / "storage";
    std::optional<SmallMount> mount;
    std::string shell;
    // A copy gone (the game makes it anew) and the half of a write long past (cleaned away).
    Files before = progress;
    before.erase("profile2_2");
    const std::string stale = ".profile1.Ab12Cd";
    switch (c.fault) {
        case Fault::Full:
        case Fault::ReadOnly:
        case Fault::FreshReadOnly:
            mount.emplace(folder, 256);
            if (!mount->why().empty()) GTEST_SKIP() << mount->why();
            if (c.fault == Fault::FreshReadOnly) before.clear();
            restore(before, folder);
            if (c.fault == Fault::Full) {
                mount->fill();
            } else {
                if (c.fault == Fault::ReadOnly) {
                    std::ofstream(folder / stale) << "half";
                    fs::last_write_time(folder / stale,
                                        fs::file_time_type::clock::now() - std::chrono::hours(1));
                    before = filesIn(folder);
                }
                ASSERT_TRUE(mount->readOnly()) << std::strerror(errno);
            }
            break;
        case Fault::SizeLimit:
            fs::create_directories(folder);
            restore(before, folder);
            shell = "ulimit -f 0";
            break;
        case Fault::NoFolder:
            std::ofstream(temp.path() / "plain") << "a file where the folder should be";
            folder = temp.path() / "plain" / "storage";
            break;
    }
    if (c.fault == Fault::Full) before = filesIn(folder);

    const Outcome run = play(folder, shell);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    const std::string path = folder.string();
    if (c.fault == Fault::NoFolder) {
        EXPECT_EQ(occurrences(out, "storage: error: the storage folder " + path + " cannot be used (" +
                                       c.cause + "): nothing the game stores is kept this run"),
                  1u)
            << out;
        EXPECT_EQ(occurrences(out, path), 1u) << out;
        EXPECT_EQ(occurrences(out, "profile: "), 0u) << out;
        EXPECT_EQ(occurrences(out, "settings: "), 0u) << out;
        EXPECT_FALSE(fs::exists(folder));
        return;
    }
    // The settings are written at every start (the volumes); the profile copy that is gone is
    // made anew at load, the others are only read.
    const bool cannotCreate = c.fault != Fault::Full && c.fault != Fault::SizeLimit;
    const std::string writeFailure = cannotCreate ? "cannot create a temporary file for " : "cannot write ";
    EXPECT_EQ(occurrences(out, "settings: error: settings cannot be saved (" + writeFailure + path + "/" +
                                   settings + ": " + c.cause + "); they are kept for this run only"),
              1u)
        << out;
    EXPECT_EQ(occurrences(out, "settings: "), 1u) << out;
    const std::string copies =
        c.fault == Fault::FreshReadOnly
            ? "copies profile0, profile0_1, profile0_2, profile1, profile1_1, profile1_2, "
              "profile2, profile2_1, profile2_2"
            : "copy profile2_2";
    const std::string firstCopy = c.fault == Fault::FreshReadOnly ? "profile0" : "profile2_2";
    EXPECT_EQ(occurrences(out, "profile: error: the clean profile " + copies + " cannot be stored (" +
                                   writeFailure + path + "/" + firstCopy + ": " + c.cause + ")"),
              1u)
        << out;
    EXPECT_EQ(occurrences(out, "profile: "), 1u) << out;
    if (c.fault == Fault::ReadOnly) {
        EXPECT_EQ(occurrences(
                      out, "storage: cannot remove 1 temporary file left by interrupted writes, the first " +
                               path + "/" + stale + ": " + c.cause),
                  1u)
            << out;
    }
    // Nothing stored before is changed, nothing is left half-written.
    EXPECT_EQ(filesIn(folder), before);

    // With room again, the next start stores everything anew and finds the progress.
    if (mount) return;
    const Outcome again = play(folder);
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(occurrences(again.output, "profile: "), 0u) << again.output;
    EXPECT_EQ(occurrences(again.output, "settings: "), 0u) << again.output;
    Files after = filesIn(folder);
    EXPECT_EQ(after.size(), 10u);
    for (const auto& [name, bytes] : before)
        if (name != settings) {
            EXPECT_EQ(after[name], bytes) << name;
        }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Folders, StorageFailures,
                         ::testing::Values(Case{Fault::Full, "Full", "No space left on device"},
                                           Case{Fault::ReadOnly, "ReadOnly", "Read-only file system"},
                                           Case{Fault::FreshReadOnly, "FreshReadOnly",
                                                "Read-only file system"},
                                           Case{Fault::SizeLimit, "SizeLimit", "File too large"},
                                           Case{Fault::NoFolder, "NoFolder", "Not a directory"}),
                         caseName);

}  // namespace
