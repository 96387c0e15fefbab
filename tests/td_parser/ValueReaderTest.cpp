/*
 * Pins down how config text becomes numbers, flags, lists, sets and pairs, and how fractional
 * results are rounded. An optional text keeps a missing entry apart from an empty one, yet both
 * count as absent: single values then read as zero or false, lists and pairs as no value at all.
 * List pieces follow the rules of single numbers, so the list tests use toUint as their yardstick.
 * The ConfigNumber tests cover the rounding used for hit points and refunds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "td/parser/ConfigNumber.h"
#include "td/parser/ValueReader.h"

namespace td::parser {
namespace {

using Text = ValueReader::Text;

// One text with both of its whole-number readings, which are the same 32 bits seen as unsigned and
// as signed.
struct NumberCase {
    const char* text;
    uint32_t asUint;
    int32_t asInt;
};

TEST(ValueReader, WholeNumbersCutTheFractionAndWrapAt32Bits) {
    // The text is read as a real number, cut toward zero, then reduced to 32 bits: "-2.7" becomes
    // -2, which is 4294967294 unsigned, and "4294967297.9" becomes 4294967297 - 4294967296 = 1. A
    // text that is not a number as a whole gives 0, so "1.5x" is not read as 1. The lowest int is
    // written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const NumberCase cases[] = {
        {"1.5", 1, 1},
        {"-1", 4294967295u, -1},
        {"-2.7", 4294967294u, -2},
        {" 12 ", 12, 12},
        {"", 0, 0},
        {"   ", 0, 0},
        {"abc", 0, 0},
        {"1.5x", 0, 0},
        {"0x1A", 0, 0},
        {"inf", 0, 0},
        {"1e3", 1000, 1000},
        {"+7", 7, 7},
        {".5", 0, 0},
        {"4294967296", 0, 0},
        {"4294967297.9", 1, 1},
        {"2147483648", 2147483648u, -2147483647 - 1},
        {"-4294967297", 4294967295u, -1},
        {"1e400", 0, 0},
        {"1e-400", 0, 0},
        {"--1", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueReader::toUint(Text(c.text)), c.asUint) << '"' << c.text << '"';
        EXPECT_EQ(ValueReader::toInt(Text(c.text)), c.asInt) << '"' << c.text << '"';
    }
    EXPECT_EQ(ValueReader::toUint(std::nullopt), 0u);
}

TEST(ValueReader, RealsGiveZeroForEmptyAndNaNForText) {
    EXPECT_EQ(ValueReader::toReal(Text("")), 0.0);
    EXPECT_EQ(ValueReader::toReal(std::nullopt), 0.0);
    EXPECT_EQ(ValueReader::toReal(Text("2.52")), 2.52);
    EXPECT_EQ(ValueReader::toReal(Text(" -0.25 ")), -0.25);
    // Reals keep what whole numbers turn into 0: bad text stays visible as NaN, and a value too
    // large becomes infinity.
    EXPECT_TRUE(std::isnan(ValueReader::toReal(Text("fast"))));
    EXPECT_TRUE(std::isnan(ValueReader::toReal(Text("nan"))));
    EXPECT_TRUE(std::isinf(ValueReader::toReal(Text("1e999"))));
}

TEST(ValueReader, BoolIsTrueOnlyForExactlyTrue) {
    EXPECT_TRUE(ValueReader::toBool(Text("true")));
    // Neither case nor surrounding blanks are forgiven, unlike the blanks around numbers.
    for (const char* text : {"TRUE", "True", " true", "true ", "1", "yes", ""}) {
        EXPECT_FALSE(ValueReader::toBool(Text(text))) << '"' << text << '"';
    }
    EXPECT_FALSE(ValueReader::toBool(std::nullopt));
}

TEST(ValueReader, ListsSplitAtEveryComma) {
    using L = std::vector<uint32_t>;
    EXPECT_EQ(ValueReader::toUintList(Text("1, 2")), L({1, 2}));
    // Empty pieces count as 0, in the middle as well as after a trailing comma, so the list has
    // one entry more than the text has commas.
    EXPECT_EQ(ValueReader::toUintList(Text("1,,2")), L({1, 0, 2}));
    EXPECT_EQ(ValueReader::toUintList(Text("1,2,")), L({1, 2, 0}));
    // A blank is a piece that reads as 0; only a text of no length is absent.
    EXPECT_EQ(ValueReader::toUintList(Text(" ")), L({0}));
    EXPECT_EQ(ValueReader::toUintList(Text("1,1.5,3")), L({1, 1, 3}));
    EXPECT_EQ(ValueReader::toRealList(Text("1,1.5,3")), std::vector<double>({1, 1.5, 3}));
    // Absent is no list at all, not an empty one.
    EXPECT_EQ(ValueReader::toUintList(Text("")), std::nullopt);
    EXPECT_EQ(ValueReader::toUintList(std::nullopt), std::nullopt);
    EXPECT_EQ(ValueReader::toRealList(Text("")), std::nullopt);
    // A list far longer than any of the config's.
    std::string longText;
    for (uint32_t i = 0; i < 20000; ++i) longText += std::to_string(i * 7) + ",";
    auto longList = ValueReader::toUintList(Text(longText));
    ASSERT_TRUE(longList);
    // The trailing comma adds an empty piece to the 20000 numbers, and it reads as 0 at the back.
    // Entry 19999 is 19999 x 7 = 139993.
    ASSERT_EQ(longList->size(), 20001u);
    EXPECT_EQ((*longList)[19999], 139993u);
    EXPECT_EQ(longList->back(), 0u);
}

// Every piece of a list reads as the same text read alone: plain digits of any length (the
// short ones are read eight bytes at a time), with signs, blanks, points, letters, bytes just
// beside the digits (':' and '/'), bytes above ASCII, and pieces at the very end of the text.
TEST(ValueReader, ListPiecesReadAsTheyReadAlone) {
    // No piece may contain a comma, since the checks below expect it to come back as one entry.
    const std::vector<std::string> pieces = {
        "0",        "7",         "42",         "836",        "1234567",
        "12345678", "123456789", "1234567890", "4294967296", "99999999999",
        "0007",     "+7",        "-1",         " 12",        "12 ",
        "1.5",      "1e3",       "3:",         "/3",         "3/",
        "\xc3\xa9", "5\xff",     "",           "x",          "00000000000001"};
    for (const std::string& piece : pieces) {
        const uint32_t alone = ValueReader::toUint(Text(piece));
        // Puts the piece alone, first, last, in the middle, after a longer number and next to
        // itself, so that it starts at different offsets and has different bytes behind it.
        for (const std::string& text : {piece, piece + ",1", "1," + piece, "1," + piece + ",22,333",
                                        "123456," + piece, piece + "," + piece}) {
            SCOPED_TRACE('"' + text + '"');
            auto list = ValueReader::toUintList(Text(text));
            // Happens only for the empty piece standing alone; in ",1" the same piece is an entry
            // of 0.
            if (text.empty()) {
                EXPECT_EQ(list, std::nullopt);
                continue;
            }
            ASSERT_TRUE(list);
            std::vector<uint32_t> expected;
            std::string_view rest(text);
            while (true) {
                const size_t comma = rest.find(',');
                // The plain split used as reference. The piece is stored before the loop ends, so
                // the last one counts even when it is empty; with no comma left, substr takes the
                // whole rest.
                expected.push_back(ValueReader::toUint(Text(rest.substr(0, comma))));
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
            EXPECT_EQ(*list, expected);
            EXPECT_NE(std::find(list->begin(), list->end(), alone), list->end());
        }
    }
}

TEST(ValueReader, SetsDropRepeatsAndPairsNeedAnEvenCount) {
    using L = std::vector<uint32_t>;
    EXPECT_EQ(ValueReader::toUintSet(Text("5,5,6")), L({5, 6}));
    // Repeats go, but the order of first appearance stays; the result is not sorted.
    EXPECT_EQ(ValueReader::toUintSet(Text("3,1,3,2,1")), L({3, 1, 2}));
    using P = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(ValueReader::toPairs(Text("0,2,4,1")), P({{0, 2}, {4, 1}}));
    // An odd count rejects the whole list instead of dropping the number without a partner.
    EXPECT_EQ(ValueReader::toPairs(Text("0,2,4")), std::nullopt);
    EXPECT_EQ(ValueReader::toPairs(Text("")), std::nullopt);
}

TEST(ValueReader, PropertiesAreTheValueOfTheFirstChildOfTheirName) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        R"(<r id=""><cost value="45"/><cost value="1"/><flag/><lvl value="a"/><lvl value="b"/></r>)"));
    pugi::xml_node r = doc.child("r");
    // Two cost elements exist, and the first one wins.
    EXPECT_EQ(ValueReader::property(r, "cost"), Text("45"));
    // An element without a value attribute has the empty text: present, yet absent as a value.
    EXPECT_EQ(ValueReader::property(r, "flag"), Text(""));
    EXPECT_TRUE(ValueReader::isAbsent(ValueReader::property(r, "flag")));
    EXPECT_EQ(ValueReader::property(r, "missing"), std::nullopt);
    EXPECT_TRUE(ValueReader::isAbsent(ValueReader::attribute(r, "id")));
    EXPECT_EQ(ValueReader::attribute(r, "other"), std::nullopt);
}

TEST(ConfigNumber, RoundingTakesHalvesUp) {
    EXPECT_EQ(ConfigNumber::roundToUint(102.5), 103u);
    EXPECT_EQ(ConfigNumber::roundToUint(187.5), 188u);
    EXPECT_EQ(ConfigNumber::roundToUint(22.4999), 22u);
    EXPECT_EQ(ConfigNumber::roundToUint(std::numeric_limits<double>::quiet_NaN()), 0u);
    // Taking the half up means toward the larger value, so -0.5 becomes 0.
    EXPECT_EQ(ConfigNumber::roundToUint(-0.5), 0u);
}

TEST(ConfigNumber, RoundingTakesTheHalfOfADecimalProductUp) {
    // Hit points times a boost gain, and refunds (cost times share): the binary products fall
    // just below the decimal halves they stand for.
    struct Case {
        double base, factor;
        uint32_t rounded;
    };
    // 650 x 1.15 is 747.5 in decimal and must give 748, although the double product lies slightly
    // lower and plain rounding would give 747. The last case, 22.4999, is not near enough to a
    // half to be lifted.
    const Case cases[] = {
        {650, 1.15, 748}, {350, 1.15, 403}, {370, 1.15, 426}, {45, 0.7, 32},
        {205, 0.5, 103},  {450, 1.15, 518}, {100, 1.25, 125}, {22.4999, 1, 22},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigNumber::roundToUint(c.base * c.factor), c.rounded) << c.base << " x " << c.factor;
    }
    // A value that is truly a little below a half still goes down.
    EXPECT_EQ(ConfigNumber::roundToUint(747.4999999), 747u);
}

}  // namespace
}  // namespace td::parser
