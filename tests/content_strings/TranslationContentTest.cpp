// Every translated language file: the keys of the English file, each with a text, the same
// placeholders and the same number of line breaks; and the check itself catches each fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LanguageFileCheck.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStringsDir = fs::path(QV_SOURCE_DIR) / "assets" / "strings";

// The file codes of the languages the game ships besides English.
const std::vector<std::string> kTranslated = {"be", "cs", "de", "el", "es",    "fr",   "hu", "in",
                                              "it", "ja", "ko", "nl", "pl",    "pt",   "ro", "ru",
                                              "th", "tr", "uk", "vi", "zh_cn", "zh_tw"};

fs::path fileOf(const std::string& code) {
    return kStringsDir / ("strings_" + code + ".txt");
}

// Binary mode keeps carriage returns as they are in the file, so that readLanguageFile can report
// them. False means the file could not be opened; an empty file gives true and an empty string,
// and then shows up as every key missing.
bool readWhole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Read once, on first use, and shared by the tests after that. If the file cannot be read, the
// failure is recorded in whichever test asked first and the result has no texts, which SetUp
// checks for. ADD_FAILURE is used because an ASSERT cannot return from a function that gives back
// a value.
const content::LanguageFile& english() {
    static const content::LanguageFile f = [] {
        std::string bytes;
        if (!readWhole(fileOf("en"), bytes)) ADD_FAILURE() << "cannot read " << fileOf("en");
        return content::readLanguageFile(bytes);
    }();
    return f;
}

class TranslatedFile : public ::testing::TestWithParam<std::string> {
protected:
    // A fatal failure here keeps the test body from running: without English texts, each
    // translated key would be reported as not English. A file that cannot be opened only skips its
    // tests; EveryLanguageHasItsFile is the test that fails for a missing one.
    void SetUp() override {
        ASSERT_FALSE(english().texts.empty());
        std::string bytes;
        if (!readWhole(fileOf(GetParam()), bytes))
            GTEST_SKIP() << fileOf(GetParam()) << " is not written yet";
        file_ = content::readLanguageFile(bytes);
    }
    content::LanguageFile file_;
};

TEST_P(TranslatedFile, KeepsTheLanguageFileForm) {
    for (const auto& fault : file_.faults) ADD_FAILURE() << fileOf(GetParam()).filename() << " " << fault;
}

TEST_P(TranslatedFile, HasEveryEnglishKeyWithItsPlaceholdersAndLineBreaks) {
    for (const auto& problem : content::compareWithEnglish(english(), file_))
        ADD_FAILURE() << fileOf(GetParam()).filename() << ": " << problem;
}

// ValuesIn reads kTranslated while static objects are being set up, so the list must stay defined
// above this line in the same file. The codes serve as test names, in which GoogleTest takes only
// letters, digits and underscores: zh_cn fits, zh-cn would not.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedFile, ::testing::ValuesIn(kTranslated),
                         [](const auto& info) { return info.param; });

// The game loads all 23 files at start; each one must be there.
TEST(LanguageFiles, EveryLanguageHasItsFile) {
    EXPECT_TRUE(fs::is_regular_file(fileOf("en"))) << fileOf("en");
    for (const auto& code : kTranslated)
        EXPECT_TRUE(fs::is_regular_file(fileOf(code))) << fileOf(code) << " is missing";
}

// Small files against a small English one: each flaw is reported, and only that flaw.
TEST(LanguageFileCheck, ReportsEachFaultOfATranslation) {
    // In these literals \\n is the two characters backslash and n inside a text, while \n ends a
    // line of the file. So STORY has one line break and COUNT has the placeholders {0} and {1}.
    const auto en = content::readLanguageFile(
        "# header\n"
        "\n"
        "TITLE=Victory!\n"
        "STORY=Hold on.\\nThe wall stands.\n"
        "COUNT=Wave {0} of {1}\n");
    ASSERT_TRUE(en.faults.empty());
    // faults is what readLanguageFile must return and problems what compareWithEnglish must
    // return, both exact in wording and order. The English keys are compared in map order: COUNT,
    // STORY, TITLE.
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> faults;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"a faithful copy",
         "# kopf\nTITLE=Sieg!\nSTORY=Halten.\\nDie Mauer steht.\nCOUNT=Welle {0} von {1}\n",
         {},
         {}},
        {"placeholders in another order", "TITLE=a\nSTORY=b\\nc\nCOUNT={1}: {0}", {}, {}},
        {"a key left out", "TITLE=a\nSTORY=b\\nc\n", {}, {"COUNT is missing"}},
        {"a key of its own",
         "TITLE=a\nSTORY=b\\nc\nCOUNT={0}{1}\nEXTRA=x\n",
         {},
         {"EXTRA is not an English key"}},
        {"a key with a blank before =",
         "TITLE =a\nSTORY=b\\nc\nCOUNT={0}{1}\n",
         {},
         {"TITLE is missing", "TITLE  is not an English key"}},
        {"an empty text", "TITLE=\nSTORY=b\\nc\nCOUNT={0}{1}\n", {}, {"TITLE has no text"}},
        {"a line break lost",
         "TITLE=a\nSTORY=b c\nCOUNT={0}{1}\n",
         {},
         {"STORY has 0 line breaks, English 1"}},
        {"a line break added",
         "TITLE=a\\nb\nSTORY=b\\nc\nCOUNT={0}{1}\n",
         {},
         {"TITLE has 1 line breaks, English 0"}},
        {"a placeholder changed",
         "TITLE=a\nSTORY=b\\nc\nCOUNT={0}{2}\n",
         {},
         {"COUNT has placeholders {0} {2}, English {0} {1}"}},
        {"a placeholder doubled",
         "TITLE=a {0}\nSTORY=b\\nc\nCOUNT={0}{1}\n",
         {},
         {"TITLE has placeholders {0}, English none"}},
        {"a line without =",
         "TITLE=a\nSTORY=b\\nc\nCOUNT={0}{1}\nforgotten words\n",
         {"line 4: no '=' in \"forgotten words\""},
         {}},
        {"a key twice", "TITLE=a\nSTORY=b\\nc\nCOUNT={0}{1}\nTITLE=b\n", {"line 4: TITLE appears twice"}, {}},
        {"CR LF line ends",
         "TITLE=a\r\nSTORY=b\\nc\r\nCOUNT={0}{1}\r\n",
         {"line 1: carriage return", "line 2: carriage return", "line 3: carriage return"},
         {}},
        {"a byte-order mark",
         "\xEF\xBB\xBF# kopf\nTITLE=a\nSTORY=b\\nc\nCOUNT={0}{1}\n",
         {"line 1: byte-order mark"},
         {}},
        {"a blank after =",
         "TITLE= a\nSTORY=b\\nc\nCOUNT={0}{1}\n",
         {"line 1: TITLE starts or ends with a blank"},
         {}},
        {"a backslash that is no line break",
         "TITLE=a\\tb\nSTORY=b\\nc\nCOUNT={0}{1}\n",
         {"line 1: TITLE has a backslash that is not \\n"},
         {}},
        {"a comment that is not one",
         " #TITLE=a\nTITLE=a\nSTORY=b\\nc\nCOUNT={0}{1}\n",
         {},
         {" #TITLE is not an English key"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tr = content::readLanguageFile(c.file);
        // Both lists are compared in each case, also when one should be empty, so a flaw that sets
        // off a second report fails. With CR LF ends, for example, the text of STORY keeps a
        // carriage return at its end but still has one line break, so problems stays empty.
        EXPECT_EQ(tr.faults, c.faults);
        EXPECT_EQ(content::compareWithEnglish(en, tr), c.problems);
    }
}

}  // namespace
