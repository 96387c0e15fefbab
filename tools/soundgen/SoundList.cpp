/*
 * Parses a tab-separated text file into records, kept in file order. Each line is split into
 * columns, then its id, group and folder are checked and its id compared with those already seen.
 * The first bad line throws, so a caller gets a fully checked list or none. Blank lines and lines
 * starting with # are skipped but still counted for the messages.
 */
#include "SoundList.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace soundgen {

std::vector<SoundEntry> readSoundList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<SoundEntry> out;
    std::set<std::string> seen;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = file.string() + ":" + std::to_string(lineNo) + ": ";
        std::istringstream fields(line);
        SoundEntry e;
        // The last getline has no tab delimiter, so the description keeps any further tabs. It
        // fails when nothing follows the third tab, which makes an empty description an error.
        if (!std::getline(fields, e.id, '\t') || !std::getline(fields, e.folder, '\t') ||
            !std::getline(fields, e.group, '\t') || !std::getline(fields, e.what) || e.group.empty())
            throw std::runtime_error(where + "expected id<TAB>folder<TAB>group<TAB>what");
        const auto alnum = [](const std::string& s) {
            return !s.empty() &&
                   std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
        };
        if (!alnum(e.id))
            throw std::runtime_error(where + "the id \"" + e.id + "\" is not letters and digits");
        if (!alnum(e.group))
            throw std::runtime_error(where + "the group \"" + e.group + "\" is not letters and digits");
        if (e.folder != "music" && e.folder != "sound")
            throw std::runtime_error(where + "the folder must be music or sound, not \"" + e.folder + "\"");
        if (!seen.insert(e.id).second) throw std::runtime_error(where + "\"" + e.id + "\" is listed twice");
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace soundgen
