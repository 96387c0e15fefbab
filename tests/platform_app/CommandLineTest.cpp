/*
 * Starts the built game as a separate process through the shell and checks its exit status and
 * what it printed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// The status stays -1 when the process could not be started or did not exit by itself, so neither
// passes for a real exit code.
struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

Outcome run(const std::string& args) {
    Outcome r;
    // The path is quoted against spaces; the arguments are not, so the shell splits them into
    // words.
    std::string command = std::string("'") + QV_GAME_BINARY + "' " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // Called after the output has been read to its end, so the child is not cut off while writing;
    // it waits for the exit.
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLine, HeadlessRunOf120FramesExitsCleanly) {
    Outcome r = run("--headless --frames 120");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(CommandLine, UnknownOptionIsNamedAndExitsWith2) {
    Outcome r = run("--headless --no-such-thing");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown option '--no-such-thing'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--help"), std::string::npos);
}

TEST(CommandLine, HelpListsTheOptions) {
    Outcome r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("--frames N"), std::string::npos) << r.output;
}

}  // namespace
