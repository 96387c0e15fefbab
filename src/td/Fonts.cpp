#include "td/Fonts.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/text/FontRegistry.h"

namespace td {

int Fonts::registerAll(const std::string& fontsDir) {
    const std::string mapPath = fontsDir + "/fonts.txt";
    std::ifstream in(mapPath);
    if (!in) {
        std::fprintf(stderr, "fonts: cannot read the font map %s\n", mapPath.c_str());
        return 0;
    }
    std::map<std::string, std::pair<std::string, int>> files;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, file, face;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, file, '\t')) continue;
        std::getline(fields, face, '\t');
        int index = 0;
        try {
            index = face.empty() ? 0 : std::stoi(face);
        } catch (...) {
            index = 0;
        }
        // A file name only: never a path that leaves the fonts folder.
        if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
            file == "." || file == "..")
            continue;
        files[name] = {file, index};
    }
    int registered = 0;
    for (std::string_view font : ALL) {
        auto it = files.find(std::string(font));
        if (it == files.end()) {
            std::fprintf(stderr, "fonts: the font map has no font \"%.*s\"\n", int(font.size()), font.data());
            continue;
        }
        if (platform::FontRegistry::instance().registerFont(
                std::string(font), fontsDir + "/" + it->second.first, it->second.second))
            ++registered;
    }
    return registered;
}

}  // namespace td
