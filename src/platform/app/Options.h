#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The command line of the game (development and test aids).
struct Options {
    bool headless = false;                         // --headless
    bool realtime = false;                         // --realtime: headless frames paced by the wall clock
    std::optional<std::int64_t> frames;            // --frames N: run N frames, then exit 0
    std::optional<std::uint64_t> seed;             // --seed N
    std::string storageDir;                        // --storage DIR
    std::optional<int> screenWidth, screenHeight;  // --screen WxH
    std::optional<int> yearClass;                  // --year-class Y
    std::string lang;                              // --lang CODE
    std::string analyticsLog;                      // --analytics-log FILE
    std::string screenshotsDir;                    // --screenshots DIR: the screenshot tool
    std::vector<std::string> screenshotLangs;      // --screenshot-langs A,B: its languages
    bool help = false;                             // --help

    struct Result;
    // Parses argv[1..]; on an unknown option or a bad value the result holds an error.
    static Result parse(int argc, const char* const* argv);
    static Result parse(const std::vector<std::string>& args);
    // The option list that --help prints.
    static std::string usage(const std::string& program = "quorvane");
};

struct Options::Result {
    Options options;
    std::string error;  // empty when parsing succeeded
    bool ok() const { return error.empty(); }
};

}  // namespace platform
