/*
 * Holds the real source tree to its declared layering and then tests the checks that do so. The
 * tests on the real tree take the map and the source folder from the macros QV_LAYER_MAP and
 * QV_SOURCE_DIR and expect empty problem lists. The SmallTree tests write a small tree to a
 * temporary folder, change a file or a unit, and compare the exact messages. The map and table
 * tests feed the readers from strings and need no files.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "LayerCheck.h"

using namespace layers;

namespace {

// Each problem begins with a line break, so the list stands below the failure text, one problem to
// a line.
std::string lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
}

std::vector<Unit> buildMap() {
    std::ifstream in(QV_LAYER_MAP);
    // A missing map has to stop the test. With no units every file would be without an owner, and
    // includeProblems passes over such files, so the include test could succeed without checking
    // anything.
    if (!in) throw std::runtime_error(std::string("no layer map at ") + QV_LAYER_MAP);
    return readMap(in);
}

}  // namespace

// The tree as it is.

TEST(Layers, EveryFileUnderSrcBelongsToOneLibrary) {
    const Layering layering(buildMap(), QV_SOURCE_DIR);
    // Only src is walked. Headers made by the build elsewhere are known through the map alone.
    const auto problems = layering.ownershipProblems(sourceFiles(fs::path(QV_SOURCE_DIR) / "src"));
    EXPECT_TRUE(problems.empty()) << lines(problems);
}

TEST(Layers, EveryIncludeUnderSrcFollowsTheDeclaredOrder) {
    const Layering layering(buildMap(), QV_SOURCE_DIR);
    const auto problems = layering.includeProblems(sourceFiles(fs::path(QV_SOURCE_DIR) / "src"));
    EXPECT_TRUE(problems.empty()) << lines(problems);
}

TEST(Layers, TheReadmeTableMatchesTheBuild) {
    std::ifstream readme(fs::path(QV_SOURCE_DIR) / "README.md");
    // The two assertions tell a missing README and a missing table apart from a real disagreement;
    // otherwise every unit would be reported as having no row.
    ASSERT_TRUE(readme);
    const auto rows = readLibraryTable(readme);
    ASSERT_FALSE(rows.empty()) << "README.md has no table under \"## Libraries\"";
    const auto problems = tableProblems(rows, buildMap());
    EXPECT_TRUE(problems.empty()) << lines(problems);
}

// The checks themselves, on a small tree: a low library, a high one above it and a program.

namespace {

// The declared order is prog on high on low. Googletest builds a new fixture for each test, so
// files and units changed in one test do not reach another.
class SmallTree : public testing::Test {
protected:
    SmallTree() {
        // mkdtemp writes the chosen name over the XXXXXX of the string itself, so the pattern must
        // be a variable that can be changed. It returns null when no folder could be made.
        std::string pattern = (fs::temp_directory_path() / "qv-layers-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) top_ = made;
        top_ = top_.lexically_normal();
        // A.h and B.h are in no unit's list and belong to the unit of the .cpp beside them. Only.h
        // has no .cpp, so low must list it.
        write("src/low/A.cpp", "#include \"A.h\"\n#include <vector>\n");
        write("src/low/A.h", "#pragma once\n");
        write("src/low/Only.h", "#pragma once\n");
        // One include of each kind that must pass: beside the file, from src/, through "..", and
        // in angle brackets.
        write("src/high/B.cpp",
              "#include \"B.h\"\n#include \"low/A.h\"\n#include \"../low/Only.h\"\n#include <low/A.h>\n");
        write("src/high/B.h", "#pragma once\n");
        // main.cpp includes from low although prog declares only high, so it passes only if the
        // DEPS are followed further.
        write("src/main.cpp", "#include \"high/B.h\"\n#include \"low/A.h\"\n");
        // Outside src/, so it can be found only through the list of low.
        write("gen/Made.h", "#pragma once\n");
        units_ = {
            Unit{"low", false, {"ext::thing"}, {at("src/low/A.cpp"), at("src/low/Only.h"), at("gen/Made.h")}},
            Unit{"high", false, {"low", "ext::other"}, {at("src/high/B.cpp")}},
            Unit{"prog", true, {"high"}, {at("src/main.cpp")}},
        };
    }
    ~SmallTree() override {
        // With an error code remove_all reports a failed removal there instead of throwing one out
        // of the destructor.
        std::error_code ec;
        fs::remove_all(top_, ec);
    }

    fs::path at(const std::string& relative) const { return top_ / relative; }
    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories(at(relative).parent_path());
        // Opening the stream empties an existing file, so a second write replaces the first. The
        // temporary closes at the end of the statement, and the checks then read the whole text.
        std::ofstream(at(relative)) << text;
    }
    std::vector<std::string> includeProblems() const {
        // A new Layering on each call takes in whatever the test has changed in units_ and on disk
        // before it.
        return Layering(units_, top_).includeProblems(sourceFiles(top_ / "src"));
    }

    fs::path top_;
    std::vector<Unit> units_;
};

}  // namespace

TEST_F(SmallTree, IncludesDownTheDeclaredOrderPass) {
    EXPECT_TRUE(includeProblems().empty()) << lines(includeProblems());
    const Layering layering(units_, top_);
    EXPECT_TRUE(layering.mayUse("prog", "low")) << "the order reaches through the DEPS";
    EXPECT_FALSE(layering.mayUse("low", "high"));
    EXPECT_FALSE(layering.mayUse("low", "prog"));
}

TEST_F(SmallTree, AnIncludeAgainstTheOrderIsNamedWithItsLine) {
    write("src/low/A.cpp", "#include \"A.h\"\n\n#include \"high/B.h\"\n");
    // "../main.cpp" from src/low comes to src/main.cpp, which prog lists, so this also covers the
    // wording for a program. A.cpp is reported before A.h because the files are sorted.
    write("src/low/A.h", "#pragma once\n#include \"../main.cpp\"\n");
    const auto problems = includeProblems();
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "src/low/A.cpp:3 includes high/B.h of library high, which library low may not use",
                  "src/low/A.h:2 includes ../main.cpp of program prog, which library low may not use",
              }));
}

TEST_F(SmallTree, CommentedIncludesAreNotIncludes) {
    // Covers a line comment, a block comment over three lines, and an include after a block
    // comment that closes on the same line. That last one does count, and passes because A.h is of
    // the same unit.
    write("src/low/A.cpp",
          "// #include \"high/B.h\"\n/* #include \"high/B.h\"\n#include \"high/B.h\"\n */ int x;\n"
          "/* one */ #include \"A.h\"\n");
    EXPECT_TRUE(includeProblems().empty()) << lines(includeProblems());
}

TEST_F(SmallTree, AQuotedIncludeOfNoFileIsReported) {
    // Made.h is found by the end of its listed path and is of low, which high may use. Gone.h is
    // reported. The angled name is unknown too, but is passed over as an outside header.
    write("src/high/B.cpp", "#include \"Made.h\"\n#include \"Gone.h\"\n#include <gone/Gone.h>\n");
    EXPECT_EQ(includeProblems(),
              std::vector<std::string>{"src/high/B.cpp:2 includes Gone.h, which no library holds"})
        << "a header the build keeps outside src/ is found by its library's list";
}

TEST_F(SmallTree, EveryFileNeedsExactlyOneLibrary) {
    // One file for each problem: Stray.h is in no list and has no .cpp, Only.h gets a second
    // owner, and A.h is claimed by high while its .cpp stays in low.
    write("src/low/Stray.h", "#pragma once\n");
    units_[1].files.push_back(at("src/low/Only.h"));
    units_[1].files.push_back(at("src/low/A.h"));
    // Built after the changes, as the Layering keeps its own copy of the units.
    const Layering layering(units_, top_);
    EXPECT_EQ(layering.ownerOf(at("src/low/A.h")), "high") << "a listed header belongs where it is listed";
    EXPECT_EQ(layering.ownerOf(at("src/high/B.h")), "high") << "a header belongs with its .cpp";
    EXPECT_EQ(layering.ownerOf(at("src/low/Stray.h")), "");
    EXPECT_EQ(layering.ownershipProblems(sourceFiles(top_ / "src")),
              (std::vector<std::string>{
                  "src/low/A.h is listed by high but its .cpp is in low",
                  "src/low/Only.h is listed by low and high",
                  "src/low/Stray.h belongs to no library: name it under SOURCES or HEADERS of its library",
              }));
}

TEST(LayerMap, ReadsUnitsAndRefusesWhatItDoesNotKnow) {
    // The "/./" in the path checks that files are stored in normal form, and the comment and the
    // blank line must both be skipped.
    std::istringstream good(
        "# comment\nlibrary a\ndep b\nfile /x/./a.cpp\n\nprogram p\ndep a\nfile /x/main.cpp\n");
    const auto units = readMap(good);
    // An assertion, because the lines below index the vector.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].name, "a");
    EXPECT_FALSE(units[0].program);
    EXPECT_EQ(units[0].deps, std::vector<std::string>{"b"});
    EXPECT_EQ(units[0].files, std::vector<fs::path>{"/x/a.cpp"});
    EXPECT_TRUE(units[1].program);

    // In turn: a dep before any unit, an unknown word, and a unit without a name.
    for (const char* bad : {"dep b\n", "library a\nsource x.cpp\n", "library\n"}) {
        std::istringstream in(bad);
        EXPECT_THROW(readMap(in), std::runtime_error) << bad;
    }
}

TEST(LibraryTable, DisagreementsWithTheBuild) {
    // ext::thing must not show up in any expected message, since it is no unit.
    const std::vector<Unit> units = {Unit{"low", false, {"ext::thing"}, {}},
                                     Unit{"high", false, {"low"}, {}}};
    struct Case {
        const char* what;
        const char* table;
        std::vector<std::string> problems;
    };
    // The sentence between heading and table checks that text before the table is passed over.
    const std::string head =
        "# Game\n\n## Libraries\n\nIntro.\n\n| library | holds | may use |\n|---|---|---|\n";
    const Case cases[] = {
        {"matching, with a reserved row",
         "| `low` | the base | (nothing) |\n| `high` | the top | `low` |\n| `next` | Reserved for later | "
         "`low` |\n",
         {}},
        {"a missing row", "| `high` | the top | `low` |\n", {"low has no row in the library table"}},
        {"a stale row",
         "| `low` | x | |\n| `high` | x | `low` |\n| `old` | gone | |\n",
         {"the library table has a row for old, which the build lacks"}},
        {"a reserved row that is built",
         "| `low` | x | |\n| `high` | Reserved for the top | `low` |\n",
         {"the library table still reserves high, which the build has"}},
        {"other uses",
         "| `low` | x | `high` |\n| `high` | x | |\n",
         {"the library table says low may use high; the build declares nothing",
          "the library table says high may use nothing; the build declares low"}},
        {"two rows for one library",
         "| `low` | x | |\n| `low` | y | |\n| `high` | x | `low` |\n",
         {"the library table has two rows for low"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, as all of them share one expectation.
        SCOPED_TRACE(c.what);
        // The second table must not be read: its row for other would otherwise be reported as one
        // the build lacks.
        std::istringstream readme(head + c.table + "\n## Next\n\n| `other` | table | |\n");
        EXPECT_EQ(tableProblems(readLibraryTable(readme), units), c.problems);
    }
}
