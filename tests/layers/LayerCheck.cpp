/*
 * Checks a source tree against the layering its build declares. readMap turns the configure step's
 * map into units, and a Layering indexes them by listed file and by everything their DEPS reach.
 * For includes, each name is resolved to a file, the file to its owner, and the owner is looked up
 * in what the including unit reaches. The README table is compared with the same units separately,
 * without a Layering. Problems are returned as sentences, so an empty list means agreement, while
 * a map line that cannot be read throws. Files are looked up by path, so every path is brought to
 * its normal form first.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace layers {

namespace {

// The carriage return is in the set so that text with Windows line ends reads the same: "  dep
// b\r" gives "dep b". A line of blanks only gives an empty string, which needs its own exit
// because there is no first character to count from.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The set keeps the names sorted, so the message does not depend on the order of declaration: b
// and a give "a, b".
std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing" : out;
}

// `line` with what block comments cover removed; `inComment` carries an open comment over lines.
std::string withoutBlockComments(const std::string& line, bool& inComment) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (inComment) {
            const auto end = line.find("*/", i);
            // No end on this line: the rest is comment, and inComment stays true for the caller's
            // next line.
            if (end == std::string::npos) return out;
            inComment = false;
            i = end + 2;
        } else {
            const auto start = line.find("/*", i);
            if (start == std::string::npos) {
                out += line.substr(i);
                return out;
            }
            out += line.substr(i, start - i);
            inComment = true;
            i = start + 2;
        }
    }
    return out;
}

}  // namespace

std::vector<Unit> readMap(std::istream& in) {
    std::vector<Unit> units;
    std::string line;
    // Blank and comment lines are counted too, so the number in the error is the one an editor
    // shows.
    for (int number = 1; std::getline(in, line); ++number) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first space separates, so a path with spaces in it stays whole. A word with no
        // space after it gets an empty value and is refused below.
        const auto space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : trim(line.substr(space + 1));
        const bool opens = word == "library" || word == "program";
        // Refuses a line without a value, an unknown word, and a dep or file before the first
        // unit. The last rule is what makes units.back() valid further down.
        if (value.empty() || (!opens && word != "dep" && word != "file") || (!opens && units.empty())) {
            throw std::runtime_error("layer map line " + std::to_string(number) +
                                     " is not understood: " + line);
        }
        if (opens) {
            units.push_back(Unit{value, word == "program", {}, {}});
        } else if (word == "dep") {
            units.back().deps.push_back(value);
        } else {
            units.back().files.push_back(fs::path(value).lexically_normal());
        }
    }
    return units;
}

std::vector<fs::path> sourceFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // The match is exact: files with other endings, such as .hpp or .cc, are left out.
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
            files.push_back(entry.path().lexically_normal());
        }
    }
    // Directory iteration has no fixed order; sorting gives the same order of problems on every
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

Layering::Layering(std::vector<Unit> units, fs::path top)
    : units_(std::move(units)), top_(top.lexically_normal()) {
    std::set<std::string> names;
    for (const auto& u : units_) {
        names.insert(u.name);
        // A file listed by several units keeps all of their names, in the order of the units.
        // ownerOf answers with the first, ownershipProblems reports the rest.
        for (const auto& f : u.files) listed_[f].push_back(u.name);
    }
    for (const auto& u : units_) {
        // Everything the declared DEPS reach, walked breadth first.
        std::set<std::string>& reached = reach_[u.name];
        std::vector<std::string> todo(u.deps.begin(), u.deps.end());
        while (!todo.empty()) {
            // Names are taken from the end of the list; the order of the walk does not change the
            // resulting set.
            const std::string next = todo.back();
            todo.pop_back();
            // Names that are no unit, such as outside targets, are dropped. A name already reached
            // is not expanded again, so a cycle in the DEPS still ends. With prog on high and high
            // on low, prog reaches both high and low.
            if (!names.count(next) || !reached.insert(next).second) continue;
            for (const auto& v : units_) {
                if (v.name == next) todo.insert(todo.end(), v.deps.begin(), v.deps.end());
            }
        }
    }
}

bool Layering::isProgram(const std::string& name) const {
    return std::any_of(units_.begin(), units_.end(),
                       [&](const Unit& u) { return u.name == name && u.program; });
}

// A path with no relative form, or one that starts with "..", lies outside the tree and is shown
// in full. With the top at /t, /t/src/a.h is shown as src/a.h. The test for empty must come first,
// as an empty path has no first element.
std::string Layering::shown(const fs::path& file) const {
    const auto relative = file.lexically_relative(top_);
    return relative.empty() || *relative.begin() == ".." ? file.string() : relative.string();
}

std::string Layering::ownerOf(const fs::path& file) const {
    const auto f = file.lexically_normal();
    // A listing of the file itself wins over the .cpp beside it, so a header can be given to
    // another unit on purpose.
    if (auto it = listed_.find(f); it != listed_.end()) return it->second.front();
    if (f.extension() == ".h") {
        // replace_extension changes the path in place, hence the copy.
        if (auto it = listed_.find(fs::path(f).replace_extension(".cpp")); it != listed_.end()) {
            return it->second.front();
        }
    }
    return {};
}

bool Layering::mayUse(const std::string& user, const std::string& used) const {
    if (user == used) return true;
    auto it = reach_.find(user);
    // A user that is no unit may use only itself. Outside targets are never in the reached set, so
    // the answer for them is false.
    return it != reach_.end() && it->second.count(used) > 0;
}

std::vector<std::string> Layering::ownershipProblems(const std::vector<fs::path>& files) const {
    std::vector<std::string> problems;
    for (const auto& file : files) {
        const auto f = file.lexically_normal();
        std::vector<std::string> claims;
        if (auto it = listed_.find(f); it != listed_.end()) claims = it->second;
        std::string cppOwner;
        // Only a header can get a cppOwner. For a .cpp it stays empty, which rules out the second
        // branch below and leaves its own listing to decide.
        if (f.extension() == ".h") {
            if (auto it = listed_.find(fs::path(f).replace_extension(".cpp")); it != listed_.end()) {
                cppOwner = it->second.front();
            }
        }
        // The branches exclude each other, so a file gives one problem at most. An unlisted header
        // with a listed .cpp beside it falls through all of them and is in order.
        if (claims.size() > 1) {
            std::string names;
            for (const auto& c : claims) names += (names.empty() ? "" : " and ") + c;
            problems.push_back(shown(f) + " is listed by " + names);
        } else if (claims.size() == 1 && !cppOwner.empty() && claims.front() != cppOwner) {
            problems.push_back(shown(f) + " is listed by " + claims.front() + " but its .cpp is in " +
                               cppOwner);
        } else if (claims.empty() && cppOwner.empty()) {
            problems.push_back(shown(f) +
                               " belongs to no library: name it under SOURCES or HEADERS of its library");
        }
    }
    return problems;
}

fs::path Layering::resolve(const fs::path& from, const std::string& name, bool quoted) const {
    std::vector<fs::path> candidates;
    // A quoted name is tried beside the including file first, as a compiler does, and then under
    // src/. A name in angle brackets is tried under src/ only.
    if (quoted) candidates.push_back((from.parent_path() / name).lexically_normal());
    candidates.push_back((top_ / "src" / name).lexically_normal());
    for (const auto& c : candidates) {
        // A listed file counts even if it is not on disk, which covers headers the build has yet
        // to make.
        if (listed_.count(c) || fs::exists(c)) return c;
    }
    // An unknown name in angle brackets is taken for a system or outside header; the caller passes
    // over it without a message.
    if (!quoted) return {};
    // A header the build makes or keeps outside src/ (its library names it).
    const std::string tail = "/" + fs::path(name).lexically_normal().generic_string();
    // The tail begins with a slash, so Made.h matches /gen/Made.h but not /gen/HandMade.h. The
    // size test keeps the position handed to compare from going below zero.
    for (const auto& [path, owners] : listed_) {
        const std::string p = path.generic_string();
        if (p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0) return path;
    }
    return {};
}

std::vector<std::string> Layering::includeProblems(const std::vector<fs::path>& files) const {
    // Anchored at the start of the line, so an include behind "//" does not match, while blanks
    // around the # are allowed. Group 1 is the opening sign, which tells quoted from angled, and
    // group 2 is the name.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> problems;
    for (const auto& file : files) {
        const auto f = file.lexically_normal();
        const std::string user = ownerOf(f);
        std::ifstream in(f);
        if (!in) {
            problems.push_back(shown(f) + " cannot be read");
            continue;
        }
        std::string line;
        // Reset for each file, so a comment left open in one cannot hide the includes of the next.
        bool inComment = false;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string code = withoutBlockComments(line, inComment);
            std::smatch m;
            if (!std::regex_search(code, m, include)) continue;
            const bool quoted = m[1] == "\"";
            const std::string name = m[2];
            const fs::path target = resolve(f, name, quoted);
            const std::string where = shown(f) + ":" + std::to_string(number) + " includes " + name;
            if (target.empty()) {
                // Only quoted names must lead to a known file.
                if (quoted) problems.push_back(where + ", which no library holds");
                continue;
            }
            const std::string used = ownerOf(target);
            // A file of no unit is an ownership problem, reported there.
            if (user.empty() || used.empty() || mayUse(user, used)) continue;
            problems.push_back(where + " of " + (isProgram(used) ? "program " : "library ") + used +
                               ", which " + (isProgram(user) ? "program " : "library ") + user +
                               " may not use");
        }
    }
    return problems;
}

std::vector<TableRow> readLibraryTable(std::istream& readme) {
    std::vector<TableRow> rows;
    std::string line;
    bool inSection = false, inTable = false, header = true;
    static const std::regex quoted("`([^`]+)`");
    while (std::getline(readme, line)) {
        const std::string t = trim(line);
        // The blank after the two signs matters: a "### " heading does not end the section, the
        // next "## " one does.
        if (t.rfind("## ", 0) == 0) {
            if (inSection) break;
            inSection = t == "## Libraries";
            continue;
        }
        if (!inSection) continue;
        // Text before the table is passed over; the first line after it that is no table row ends
        // the reading.
        if (t.empty() || t[0] != '|') {
            if (inTable) break;
            continue;
        }
        inTable = true;
        // The first table line holds the column titles, and the line of dashes is recognised by
        // its "---". Neither is a row.
        if (header || t.find("---") != std::string::npos) {
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        // The leading bar is cut off so that cells[0] is the first column. "| `low` | x | |" gives
        // three cells, the last one empty.
        std::stringstream cellText(t.substr(1));
        for (std::string cell; std::getline(cellText, cell, '|');) cells.push_back(trim(cell));
        TableRow row;
        if (!cells.empty()) {
            std::smatch m;
            row.name = std::regex_search(cells[0], m, quoted) ? m[1].str() : cells[0];
        }
        if (cells.size() > 1) row.holds = cells[1];
        if (cells.size() > 2) {
            // Only names in backquotes count, so a cell such as "(nothing)" gives an empty set.
            for (std::sregex_iterator it(cells[2].begin(), cells[2].end(), quoted), end; it != end; ++it) {
                row.uses.insert((*it)[1]);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> tableProblems(const std::vector<TableRow>& rows, const std::vector<Unit>& units) {
    std::vector<std::string> problems;
    std::map<std::string, const Unit*> built;
    // The pointers lead into the caller's vector and are used only during this call.
    for (const auto& u : units) built[u.name] = &u;
    std::set<std::string> seen;
    for (const auto& row : rows) {
        // A second row for a name is reported and not compared; the first one stands.
        if (!seen.insert(row.name).second) {
            problems.push_back("the library table has two rows for " + row.name);
            continue;
        }
        const bool reserved = row.holds.rfind("Reserved", 0) == 0;
        auto it = built.find(row.name);
        if (it == built.end()) {
            if (!reserved)
                problems.push_back("the library table has a row for " + row.name + ", which the build lacks");
            continue;
        }
        if (reserved) {
            problems.push_back("the library table still reserves " + row.name + ", which the build has");
            continue;
        }
        std::set<std::string> declared;
        for (const auto& d : it->second->deps) {
            // The table speaks of units only, so outside targets are left out before the
            // comparison: a unit with nothing but ext::thing must have an empty "may use" column.
            if (built.count(d)) declared.insert(d);
        }
        // Both sides are sets, so order and repeats make no difference.
        if (declared != row.uses) {
            problems.push_back("the library table says " + row.name + " may use " + joined(row.uses) +
                               "; the build declares " + joined(declared));
        }
    }
    // Reserved rows were entered in seen as well, so a unit reported as still reserved is not also
    // reported as missing.
    for (const auto& u : units) {
        if (!seen.count(u.name)) problems.push_back(u.name + " has no row in the library table");
    }
    return problems;
}

}  // namespace layers
