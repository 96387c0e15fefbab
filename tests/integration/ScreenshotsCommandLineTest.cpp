// The screenshot tool as a player's machine runs it: the program itself with --storage and
// --screenshots on a storage folder a game has played in. The tool walks its screens on a
// scratch copy, so the folder is byte for byte what it was before.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "../platform_storage/TempFolder.h"
#include "../support/FolderContents.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome run(const std::string& args) {
    Outcome r;
    const std::string command = std::string("'") + QV_GAME_BINARY + "' " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

using qvtest::contentsOf;

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

TEST(ScreenshotsCommandLine, TheToolLeavesTheStorageFolderByteForByteAsItWas) {
    TempFolder temp;
    const fs::path player = temp.path() / "player", out = temp.path() / "out";
    // A first launch: the first battle played for a while, profiles and settings written.
    const Outcome first = run("--headless --storage " + quoted(player) + " --frames 200");
    ASSERT_EQ(first.status, 0) << first.output;
    const auto before = contentsOf(player);
    ASSERT_GE(before.size(), 10u) << "three slots of three copies and the settings";

    // Long enough for the walk to select its profile slot, mute the sound and take pictures.
    const Outcome shots = run("--headless --storage " + quoted(player) + " --screenshots " + quoted(out) +
                              " --screenshot-langs cs --frames 300");
    EXPECT_EQ(shots.status, 0) << shots.output;
    EXPECT_FALSE(fs::is_empty(out / "QV")) << shots.output;

    const auto after = contentsOf(player);
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        const auto found = after.find(name);
        ASSERT_NE(found, after.end()) << name << " is gone";
        EXPECT_TRUE(found->second == bytes) << name << " was rewritten";
    }
}
