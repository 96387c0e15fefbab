#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ResFixture.h"
#include "platform/assets/AssetManager.h"
#include "td/ResourseBundle.h"

using td::Resources;
using td::ResourseBundle;

namespace {

struct ParseCase {
    const char* label;
    std::string file;
    std::string key;
    std::optional<std::string> text;  // nothing: the key is absent
};

TEST(ResourseBundle, ReadsLanguageFilesByTheirGrammar) {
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
        EXPECT_EQ(bundle.getString(c.key), c.text);
    }
    EXPECT_EQ(ResourseBundle(" \t \n\t\n").size(), 0u);
    EXPECT_EQ(ResourseBundle::getBundle("A=1\n# note\n\nB=2\n")->size(), 2u);
}

class TextLookup : public ResFixture {
protected:
    void load(const std::string& deviceLanguage) {
        platform::Device::instance().setLanguage(deviceLanguage);
        auto& root = *Resources::assets;
        root.addBytes("strings_en",
                      std::make_shared<const std::string>(
                          "MAP_TITLE_07=Green Valley\nONLY_EN=English only\nEMPTY=\nBOTH=en\n"));
        root.addBytes("strings_de",
                      std::make_shared<const std::string>("MAP_TITLE_07=Grünes Tal\nEMPTY=\nBOTH=de\n"));
        root.addBytes("strings_in", std::make_shared<const std::string>("BOTH=in\n"));
        ::testing::internal::CaptureStderr();
        Resources::loadTexts();  // no fonts in this tree: reported, not fatal
        ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(TextLookup, LooksUpUpperCasedKeysInTheCurrentLanguage) {
    load("de");
    ASSERT_EQ(Constants::LANG, "de");
    EXPECT_EQ(Resources::getText("map_title_07"), "Grünes Tal");
    EXPECT_EQ(Resources::getEnText("MAP_TITLE_07"), "Green Valley");
    // No fallback to English for one missing key: the key shows.
    EXPECT_EQ(Resources::getText("only_en"), "ONLY_EN");
    EXPECT_FALSE(Resources::hasText("ONLY_EN"));
    EXPECT_EQ(Resources::getEnText("only_en"), "English only");
    EXPECT_EQ(Resources::getText("EMPTY"), "");
    EXPECT_TRUE(Resources::hasText("empty"));
    EXPECT_EQ(Resources::getText("nowhere"), "NOWHERE");
}

TEST_F(TextLookup, LanguagesWithoutABundleReadEnglishAndIndonesianHasTwoCodes) {
    load("de");
    for (const char* code : {"hi", "sv", "xx", "fr"}) {
        Constants::LANG = code;
        EXPECT_EQ(Resources::getText("BOTH"), "en") << code;
    }
    Constants::LANG = "in";
    EXPECT_EQ(Resources::getText("BOTH"), "in");
    Constants::LANG = "id";
    EXPECT_EQ(Resources::getText("BOTH"), "in");
    Constants::LANG.clear();  // before the language is chosen
    EXPECT_EQ(Resources::getText("BOTH"), "en");
}

TEST_F(TextLookup, WithoutAnyBundleAKeyShowsItself) {
    EXPECT_EQ(Resources::getText("win_title"), "WIN_TITLE");
    EXPECT_EQ(Resources::getEnText("win_title"), "WIN_TITLE");
    EXPECT_FALSE(Resources::hasText("WIN_TITLE"));
}

}  // namespace
