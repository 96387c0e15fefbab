/*
 * Tests language files from the raw bytes up to the text shown. The first test feeds strings to
 * ResourseBundle and checks its line grammar. The others put bytes into the root manager under the
 * names "strings_" plus a code, let Resources::loadTexts turn them into bundles and read texts
 * back through Resources. Which bundle answers depends on Constants::LANG, which loadTexts sets
 * from the device language and some tests then overwrite.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ResFixture.h"
#include "platform/assets/AssetManager.h"
#include "platform/log/Log.h"
#include "td/ResourseBundle.h"

using td::Resources;
using td::ResourseBundle;

namespace {

// One file content, one key and the result expected for it; the label names the rule in a failure
// message.
struct ParseCase {
    const char* label;
    std::string file;
    std::string key;
    std::optional<std::string> text;  // nothing: the key is absent
};

TEST(ResourseBundle, ReadsLanguageFilesByTheirGrammar) {
    // The literals with \xFF and \xBD are split before the "b" because b is a hex digit: written
    // together, it would be read as part of the escape.
    const std::vector<ParseCase> cases = {
        {"later equals belong to the text", "KEY=a=b", "KEY", "a=b"},
        {"backslash n is a line break", "KEY=one\\ntwo\\nthree", "KEY", "one\ntwo\nthree"},
        {"CR LF endings leave no CR", "A=x\r\nB=y\r\n", "B", "y"},
        {"CR LF endings, first line", "A=x\r\nB=y\r\n", "A", "x"},
        {"a comment", "#C=z\nD=w", "#C", std::nullopt},
        {"a blank before # makes an entry", " #x=y", " #x", "y"},
        {"a blank before = belongs to the key", "KEY =text", "KEY ", "text"},
        {"...so the key without it is absent", "KEY =text", "KEY", std::nullopt},
        {"a blank after = belongs to the text", "KEY= text ", "KEY", " text "},
        {"blank lines of blanks and tabs are skipped", " \t \n\t\nK=v", "", std::nullopt},
        {"an empty text", "E=", "E", ""},
        {"the later of two lines wins", "K=first\nK=second", "K", "second"},
        {"a line without = is stored under the empty key", "just words", "", "just words"},
        {"keys are case-sensitive", "Key=v", "KEY", std::nullopt},
        {"a byte-order mark is not part of the first key", "\xEF\xBB\xBFK=v", "K", "v"},
        {"only the first CR goes", "K=a\rb\r", "K", "ab\r"},
        {"a malformed byte becomes a replacement character",
         "K=a\xFF"
         "b",
         "K",
         "a\xEF\xBF\xBD"
         "b"},
        {"no final line break", "A=1\nB=2", "B", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ResourseBundle bundle(c.file);
        // The comparison is between optionals, so an absent key and an empty text differ: "E="
        // gives an empty string for "E", while "#C=z" gives nothing for "#C".
        EXPECT_EQ(bundle.getString(c.key), c.text);
    }
    EXPECT_EQ(ResourseBundle(" \t \n\t\n").size(), 0u);
    // Comment and blank line add no entries, so these four lines count as two: A and B.
    EXPECT_EQ(ResourseBundle::getBundle("A=1\n# note\n\nB=2\n")->size(), 2u);
}

// Loads small language files from memory and reads them back through Resources.
class TextLookup : public ResFixture {
protected:
    // The device language has to be set before loadTexts, which derives Constants::LANG from it.
    // The keys differ between the files on purpose: ONLY_EN is missing in German, and Indonesian
    // has BOTH alone.
    void load(const std::string& deviceLanguage) {
        platform::Device::instance().setLanguage(deviceLanguage);
        auto& root = *Resources::assets;
        root.addBytes("strings_en",
                      std::make_shared<const std::string>(
                          "MAP_TITLE_07=Green Valley\nONLY_EN=English only\nEMPTY=\nBOTH=en\n"));
        root.addBytes("strings_de",
                      std::make_shared<const std::string>("MAP_TITLE_07=Grünes Tal\nEMPTY=\nBOTH=de\n"));
        root.addBytes("strings_in", std::make_shared<const std::string>("BOTH=in\n"));
        // The capture keeps the expected font report apart and proves that it was made.
        platform::log::Capture capture;
        Resources::loadTexts();  // no fonts in this tree: reported, not fatal
        EXPECT_TRUE(capture.contains("fonts", "cannot read the font map"));
    }
};

// Callers may pass a key in any case: "map_title_07" finds MAP_TITLE_07. A key that is not found
// comes back in upper case, so "nowhere" shows as "NOWHERE".
TEST_F(TextLookup, LooksUpUpperCasedKeysInTheCurrentLanguage) {
    load("de");
    ASSERT_EQ(Constants::LANG, "de");
    EXPECT_EQ(Resources::getText("map_title_07"), "Grünes Tal");
    EXPECT_EQ(Resources::getEnText("MAP_TITLE_07"), "Green Valley");
    // No fallback to English for one missing key: the key shows.
    EXPECT_EQ(Resources::getText("only_en"), "ONLY_EN");
    EXPECT_FALSE(Resources::hasText("ONLY_EN"));
    EXPECT_EQ(Resources::getEnText("only_en"), "English only");
    // A key with an empty text exists: getText gives the empty string instead of the key, and
    // hasText is true.
    EXPECT_EQ(Resources::getText("EMPTY"), "");
    EXPECT_TRUE(Resources::hasText("empty"));
    EXPECT_EQ(Resources::getText("nowhere"), "NOWHERE");
}

// The tests change LANG directly after loading, so the bundle must be chosen at each lookup and
// not once at load time.
TEST_F(TextLookup, LanguagesWithoutABundleReadEnglishAndIndonesianHasTwoCodes) {
    load("de");
    // No file was added for these codes, French included, so each reads the English value of BOTH.
    for (const char* code : {"hi", "sv", "xx", "fr"}) {
        Constants::LANG = code;
        EXPECT_EQ(Resources::getText("BOTH"), "en") << code;
    }
    Constants::LANG = "in";
    EXPECT_EQ(Resources::getText("BOTH"), "in");
    // The newer code "id" has to reach the bundle stored under the older "in".
    Constants::LANG = "id";
    EXPECT_EQ(Resources::getText("BOTH"), "in");
    Constants::LANG.clear();  // before the language is chosen
    EXPECT_EQ(Resources::getText("BOTH"), "en");
}

// A damaged language file is reported as a missing one is, naming the file; one with nothing
// usable in it is left out, so its language reads English.
TEST_F(TextLookup, EmptyDamagedOrShortLanguageFilesAreReported) {
    // Four keys, the same set the intact files below hold; a damaged file is measured against
    // them.
    const std::string full = "A=ru-a\nB=2\nC=3\nD=4\n";
    // The garbage case passes its length, 19, because it contains zero bytes at which a plain C
    // string would end. In the file cut short, "B=" still counts as a text though an empty one, so
    // two of four are lacking and C is the first.
    const struct {
        const char* label;
        const char* file;
        std::string bytes;
        const char* report;  // nothing reported when empty
        const char* textOfA;
    } cases[] = {
        {"a whole file", "ru", full, "", "ru-a"},
        {"an empty file", "ru", "", "holds no texts; the English texts stand in", "en-a"},
        {"comments only", "ru", "# nothing yet\n\n", "holds no texts; the English texts stand in", "en-a"},
        {"garbage", "ru", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR=\x01\n", 19),
         "holds none of the texts of the other language files; the English texts stand in", "en-a"},
        {"cut short", "ru", "A=ru-a\nB=",
         "lacks 2 of the 4 texts the other language files hold (the first missing: \"C\")", "ru-a"},
        {"a stray line and a bad byte", "ru", full + "stray words\nE=\xFF\n",
         "is damaged: 1 line without \"=\" and 1 byte sequence not in UTF-8", "ru-a"},
        {"English cut short", "en", "A=en-a\nB=2\n", "lacks 2 of the 4 texts", "en-a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each round starts without the bundles of the last one; root is fetched after the
        // clearing, not before it.
        Resources::clearAll();
        auto& root = *Resources::assets;
        // Four files in each round, with the case's bytes in place of its own file and the other
        // three whole, so that there is something to compare with.
        for (const char* file : {"en", "de", "fr", "ru"})
            root.addBytes(
                std::string("strings_") + file,
                std::make_shared<const std::string>(file == std::string(c.file)
                                                        ? c.bytes
                                                        : "A=" + std::string(file) + "-a\nB=2\nC=3\nD=4\n"));
        platform::log::Capture capture;
        Resources::loadTexts();
        const std::string path = Resources::resolvePath(std::string("strings/strings_") + c.file + ".txt");
        if (*c.report) {
            // One report for one damaged file. The missing fonts are logged under another channel
            // and do not disturb this count.
            EXPECT_EQ(capture.count("assets"), 1u);
            EXPECT_TRUE(capture.contains("assets", path + ": " + c.report));
        } else {
            EXPECT_EQ(capture.count("assets"), 0u);
        }
        // Reading in the damaged file's language shows whether its bundle was kept: "ru-a" if so,
        // "en-a" if English stands in.
        Constants::LANG = c.file;
        EXPECT_EQ(Resources::getText("A"), c.textOfA);
    }
}

// Nothing is loaded here, neither a language file nor English to fall back on, and the lookups
// must still answer.
TEST_F(TextLookup, WithoutAnyBundleAKeyShowsItself) {
    EXPECT_EQ(Resources::getText("win_title"), "WIN_TITLE");
    EXPECT_EQ(Resources::getEnText("win_title"), "WIN_TITLE");
    EXPECT_FALSE(Resources::hasText("WIN_TITLE"));
}

}  // namespace
