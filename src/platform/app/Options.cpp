/*
 * Turns command-line words into an Options value and stops at the first problem. Both parse()
 * forms end in one loop, which splits off an inline value, matches the name and checks the value
 * before storing it. An error comes back as text beside the options read up to then, so callers
 * look at ok() first. Nothing is acted on here: --help sets a flag, and usage() returns its text.
 */
#include "platform/app/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace platform {

namespace {

// Accepts the text only if the number uses all of it: "12x" stops at the x and fails, as do a
// leading space or plus sign and a value too large for T. On failure out keeps its value.
template <class T>
bool parseNumber(const std::string& text, T& out, T min, T max) {
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

// Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x" and "1x2x3" fail on their
// second part. w may already be set when h fails, so callers use neither on false.
bool parseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w, 1, 16384) && parseNumber(text.substr(x + 1), h, 1, 16384);
}

// Checks only length and characters, not whether such a language exists.
bool validLanguageTag(const std::string& tag) {
    if (tag.empty() || tag.size() > 35) return false;
    for (char c : tag) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

Options::Result Options::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Skips the program's name. A null entry becomes an empty word, since a std::string cannot be
    // made from a null pointer.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

Options::Result Options::parse(const std::vector<std::string>& args) {
    Result r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only words starting with "--" are split, and at the first equals sign, so
        // "--storage=a=b" gives the value "a=b". "--lang=" has an inline value that is empty,
        // which differs from having none.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Rejects "--headless=1". In "--headless 1" the 1 is left for the next pass, where it is
        // an unknown option.
        auto takesNoValue = [&]() {
            if (inlineValue) r.error = name + " takes no value";
            return !inlineValue;
        };
        // Without an inline value it takes the next word, whatever that looks like, and moves the
        // loop's index past it.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            if (!takesNoValue()) return r;
            // Parsing goes on after this, so a bad option later in the line still gives an error.
            o.help = true;
        } else if (name == "--headless") {
            if (!takesNoValue()) return r;
            o.headless = true;
        } else if (name == "--realtime") {
            if (!takesNoValue()) return r;
            o.realtime = true;
        } else if (name == "--frames") {
            if (!value(v)) return r;
            std::int64_t n = 0;
            // The type is spelled out because the plain 0 is an int and would clash with n when T
            // is deduced.
            if (!parseNumber<std::int64_t>(v, n, 0, std::numeric_limits<std::int64_t>::max())) {
                r.error = "--frames needs a whole number of frames, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (name == "--seed") {
            if (!value(v)) return r;
            std::uint64_t n = 0;
            if (!parseNumber<std::uint64_t>(v, n, 0, std::numeric_limits<std::uint64_t>::max())) {
                r.error = "--seed needs an unsigned whole number, not '" + v + "'";
                return r;
            }
            o.seed = n;
        } else if (name == "--storage") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--storage needs a folder";
                return r;
            }
            o.storageDir = v;
        } else if (name == "--screen") {
            if (!value(v)) return r;
            // Read into locals first, so the options get both sizes or neither.
            int w = 0, h = 0;
            if (!parseScreen(v, w, h)) {
                r.error = "--screen needs WIDTHxHEIGHT in pixels (for example 1080x1920), not '" + v + "'";
                return r;
            }
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (name == "--year-class") {
            if (!value(v)) return r;
            int y = 0;
            if (!parseNumber(v, y, 1990, 2100)) {
                r.error = "--year-class needs a year, not '" + v + "'";
                return r;
            }
            o.yearClass = y;
        } else if (name == "--lang") {
            if (!value(v)) return r;
            if (!validLanguageTag(v)) {
                r.error = "--lang needs a language code such as en, pt-BR or zh_cn, not '" + v + "'";
                return r;
            }
            o.lang = v;
        } else if (name == "--analytics-log") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--analytics-log needs a file";
                return r;
            }
            o.analyticsLog = v;
        } else if (name == "--screenshots") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshots needs a folder for the pictures";
                return r;
            }
            o.screenshotsDir = v;
        } else if (name == "--screenshot-langs") {
            if (!value(v)) return r;
            // A repeated option replaces the earlier list instead of adding to it.
            o.screenshotLangs.clear();
            // For "en,ja" start is 0, then 3, then 6, which is past the size of 5 and ends the
            // loop. The <= matters: after "en," it gives one more pass with an empty code, which
            // is rejected, and so is an empty value.
            for (std::size_t start = 0; start <= v.size();) {
                const std::size_t comma = std::min(v.find(',', start), v.size());
                const std::string code = v.substr(start, comma - start);
                if (!validLanguageTag(code)) {
                    r.error =
                        "--screenshot-langs needs language codes separated by commas, such as en,ja, not '" +
                        v + "'";
                    return r;
                }
                o.screenshotLangs.push_back(code);
                start = comma + 1;
            }
        } else {
            // Quotes the whole word as typed, inline value included; i has not moved, as no value
            // was taken.
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
    }
    return r;
}

// The defaults are written out by hand: 576x768 has to be kept in step with Application's
// DEFAULT_WIDTH and DEFAULT_HEIGHT, and a new option in parse() needs its line here.
std::string Options::usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "Options:\n"
           "  --headless             run without a window or sound device (software drawing)\n"
           "  --realtime             headless, keep to the frame rate by the wall clock (without it a\n"
           "                         headless run steps 1/fps of game time per frame at full speed)\n"
           "  --frames N             run N frames, then exit with status 0\n"
           "  --seed N               seed the random streams, so a run can be repeated\n"
           "  --storage DIR          keep profiles and settings in DIR\n"
           "  --screen WxH           window size in pixels, to emulate a phone (default 576x768)\n"
           "  --year-class Y         pretend the device is of year class Y (default 2015)\n"
           "  --lang CODE            use this language instead of the system's\n"
           "  --analytics-log FILE   write analytics events to FILE as JSON lines\n"
           "  --screenshots DIR      walk every screen in the screenshot languages on a scratch copy\n"
           "                         of the storage, save the pictures under DIR/QV, then exit\n"
           "  --screenshot-langs A,B the languages the screenshot tool walks (default: its own)\n"
           "  --help                 show this list\n";
}

}  // namespace platform
