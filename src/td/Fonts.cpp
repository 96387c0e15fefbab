/*
 * Reads the font map into a table by name, then registers the game's fonts from it in the order of
 * ALL. Map entries with names outside ALL are ignored, and a map that cannot be read registers
 * nothing and returns 0.
 */
#include "td/Fonts.h"

#include <charconv>
#include <map>
#include <sstream>

#include "platform/file/ReadFile.h"
#include "platform/log/Log.h"
#include "platform/text/FontRegistry.h"

namespace td {

int Fonts::registerAll(const std::string& fontsDir) {
    const std::string mapPath = fontsDir + "/fonts.txt";
    // The map is a few lines; a limit keeps a file that never ends from eating the memory.
    std::string text, why;
    if (!platform::file::readWhole(mapPath, 1 * platform::file::kMiB, text, why)) {
        platform::log::warn("fonts", "cannot read the font map " + mapPath + ": " + why);
        return 0;
    }
    std::istringstream in(text);
    std::map<std::string, std::pair<std::string, int>> files;
    std::string line;
    while (std::getline(in, line)) {
        // getline cuts only at the line feed, so a map with Windows line ends would keep a
        // carriage return in its last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, file, face;
        // A line without a tab has no file field and is skipped.
        if (!std::getline(fields, name, '\t') || !std::getline(fields, file, '\t')) continue;
        std::getline(fields, face, '\t');
        int index = 0;
        // A missing or unreadable face means face 0, so "jura<TAB>a.ttf" is a complete line.
        if (std::from_chars(face.data(), face.data() + face.size(), index).ec != std::errc()) index = 0;
        // A file name only: never a path that leaves the fonts folder.
        if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
            file == "." || file == "..")
            continue;
        // When a name occurs twice, the later valid line wins.
        files[name] = {file, index};
    }
    int registered = 0;
    for (std::string_view font : ALL) {
        auto it = files.find(std::string(font));
        if (it == files.end()) {
            platform::log::warn("fonts", "the font map has no font \"" + std::string(font) + "\"");
            continue;
        }
        if (platform::FontRegistry::instance().registerFont(
                std::string(font), fontsDir + "/" + it->second.first, it->second.second))
            ++registered;
    }
    return registered;
}

}  // namespace td
