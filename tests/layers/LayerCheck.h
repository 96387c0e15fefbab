#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

namespace fs = std::filesystem;

// One library or program of the build, as the configure step records it.
struct Unit {
    std::string name;
    bool program = false;
    // The declared DEPS, outside targets included.
    std::vector<std::string> deps;
    // Absolute paths of its sources and its listed headers.
    std::vector<fs::path> files;
};

// Reads the map the configure step writes: a line "library NAME" or "program NAME" opens a
// unit, "dep NAME" and "file PATH" lines follow it, "#" lines are comments. Throws
// std::runtime_error naming the first line it cannot read.
std::vector<Unit> readMap(std::istream& in);

// Every .cpp and .h below `dir`, sorted.
std::vector<fs::path> sourceFiles(const fs::path& dir);

// Which unit holds which file, and which units each may use.
class Layering {
public:
    // `top` is the source tree: its src/ is the include root, and messages name files
    // relative to it.
    Layering(std::vector<Unit> units, fs::path top);

    // The unit holding `file`: the one that lists it, or for a header the one holding the
    // .cpp beside it. Empty when there is none.
    std::string ownerOf(const fs::path& file) const;
    // Whether files of `user` may include files of `used`: the same unit, or one its declared
    // DEPS reach.
    bool mayUse(const std::string& user, const std::string& used) const;

    // The files that no unit holds, or that two units claim.
    std::vector<std::string> ownershipProblems(const std::vector<fs::path>& files) const;
    // Each include of `files` that goes against the declared order, and each quoted include
    // that names no file of the tree or the build.
    std::vector<std::string> includeProblems(const std::vector<fs::path>& files) const;

private:
    bool isProgram(const std::string& name) const;
    std::string shown(const fs::path& file) const;
    // The file an include names, empty when none is known.
    fs::path resolve(const fs::path& from, const std::string& name, bool quoted) const;

    std::vector<Unit> units_;
    fs::path top_;
    std::map<fs::path, std::vector<std::string>> listed_;
    std::map<std::string, std::set<std::string>> reach_;
};

// One row of the README's library table.
struct TableRow {
    std::string name;
    std::string holds;
    // The names in backquotes of its "may use" column.
    std::set<std::string> uses;
};

// The rows of the first table under the heading "## Libraries".
std::vector<TableRow> readLibraryTable(std::istream& readme);

// Where the table and the build disagree: a unit without a row, a row for no unit (unless it
// is reserved: its "holds" column starts with "Reserved"), a reserved row for a unit that is
// built, and a "may use" column that differs from the declared DEPS among the units.
std::vector<std::string> tableProblems(const std::vector<TableRow>& rows, const std::vector<Unit>& units);

}  // namespace layers
