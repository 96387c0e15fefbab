/*
 * Checks how command-line arguments turn into options, without starting the game. parse() returns
 * a result with the options and an error text, and ok() tells whether the arguments were accepted;
 * tests print the error when a parse that should work does not. Good input is covered by plain
 * tests, bad input by one parameterised test run over a table of argument lists, each with a piece
 * of text its error must contain.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/app/Options.h"

using platform::Options;

namespace {

TEST(Options, EveryOptionInBothSpellings) {
    // A value may follow as the next argument or after an equals sign, and the two forms mix
    // freely in one call.
    auto r = Options::parse({"--headless", "--realtime", "--frames", "120", "--seed=42", "--storage",
                             "/tmp/qv", "--screen", "1080x1920", "--year-class=2012", "--lang", "pt-BR",
                             "--analytics-log=/tmp/a.jsonl"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.storageDir, "/tmp/qv");
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
    EXPECT_EQ(o.yearClass, 2012);
    EXPECT_EQ(o.lang, "pt-BR");
    EXPECT_EQ(o.analyticsLog, "/tmp/a.jsonl");
    EXPECT_FALSE(o.help);
}

TEST(Options, TheScreenshotLanguagesAreAListOfCodes) {
    auto r = Options::parse({"--screenshots", "/tmp/shots", "--screenshot-langs", "en,ja,zh-CN"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.screenshotsDir, "/tmp/shots");
    // Split at the commas with the order kept; an empty item, as in `en,,ja`, is refused in the
    // table below.
    EXPECT_EQ(r.options.screenshotLangs, (std::vector<std::string>{"en", "ja", "zh-CN"}));
}

TEST(Options, NothingGivenMeansDefaults) {
    auto r = Options::parse(std::vector<std::string>{});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.realtime);
    // The number options test false when left out, which tells them from a value that was given.
    EXPECT_FALSE(r.options.frames);
    EXPECT_FALSE(r.options.screenWidth);
    EXPECT_FALSE(r.options.yearClass);
    EXPECT_TRUE(r.options.lang.empty());
}

TEST(Options, SeedTakesTheFullUnsignedRange) {
    // The largest 64-bit value, 2^64 - 1, which a signed parse could not hold. One more is refused
    // in the table below.
    auto r = Options::parse({"--seed", "18446744073709551615"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
}

struct BadCase {
    std::vector<std::string> args;
    const char* mentions;  // the error names what is wrong
};

// googletest finds this by the argument's type, so it must stay in BadCase's namespace; without it
// a failing case would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const auto& a : c.args) *os << a << ' ';
}

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAClearMessage) {
    auto r = Options::parse(GetParam().args);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

// Several cases sit right at a limit: `12x` starts as a good number, `-5` would wrap round to a
// huge seed in a plain unsigned conversion, and `0x100` has the right shape but a width of zero.
// `--lang=` does give a value, an empty one, and is refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    ::testing::Values(
        BadCase{{"--fullscreen"}, "unknown option '--fullscreen'"},
        BadCase{{"headless"}, "unknown option 'headless'"}, BadCase{{"--frames"}, "--frames needs a value"},
        BadCase{{"--frames", "-1"}, "'-1'"}, BadCase{{"--frames", "12x"}, "'12x'"},
        BadCase{{"--seed", "-5"}, "--seed"}, BadCase{{"--seed", "18446744073709551616"}, "--seed"},
        BadCase{{"--screen", "1080"}, "WIDTHxHEIGHT"}, BadCase{{"--screen", "0x100"}, "WIDTHxHEIGHT"},
        BadCase{{"--screen", "100x"}, "WIDTHxHEIGHT"}, BadCase{{"--year-class", "soon"}, "--year-class"},
        BadCase{{"--lang", "en;rm -rf"}, "--lang"}, BadCase{{"--lang="}, "--lang"},
        BadCase{{"--storage="}, "--storage"}, BadCase{{"--headless=yes"}, "takes no value"},
        BadCase{{"--screenshot-langs", "en,,ja"}, "--screenshot-langs"},
        BadCase{{"--screenshot-langs="}, "--screenshot-langs"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // The arguments, letters and digits only, and the index to keep names apart.
        std::string n;
        // googletest takes only letters, digits and underscores in these names. `--frames -1`, the
        // case with index 3, becomes `frames1_3`. The cast is needed because isalnum is undefined
        // for negative char values.
        for (const auto& a : info.param.args)
            for (char c : a)
                if (std::isalnum(static_cast<unsigned char>(c))) n += c;
        return n + "_" + std::to_string(info.index);
    });

TEST(Options, UsageListsEveryOption) {
    std::string u = Options::usage();
    // The list is kept by hand, so a new option has to be added here to be checked.
    for (const char* o :
         {"--headless", "--realtime", "--frames", "--seed", "--storage", "--screen", "--year-class", "--lang",
          "--analytics-log", "--screenshots", "--screenshot-langs", "--help"})
        EXPECT_NE(u.find(o), std::string::npos) << o;
}

}  // namespace
