// Writes the battle map records made from assets/maps/*.txt into the maps section of the
// game config, between its marker lines, or checks that the config already holds them.
//
//   qv_mapgen <maps folder> <config.xml>           rewrite the records
//   qv_mapgen --check <maps folder> <config.xml>   exit 1 when the records are out of date
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "MapSource.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    int first = 1;
    if (argc > 1 && std::string(argv[1]) == "--check") {
        check = true;
        first = 2;
    }
    if (argc - first != 2) {
        std::cerr << "usage: qv_mapgen [--check] <maps folder> <config.xml>\n";
        return 2;
    }
    const std::string folder = argv[first];
    const std::string configPath = argv[first + 1];
    try {
        std::string config;
        if (!readFile(configPath, config)) {
            std::cerr << "qv_mapgen: cannot read " << configPath << "\n";
            return 2;
        }
        const std::string body = mapsrc::mapsXml(mapsrc::loadSources(folder));
        if (check) {
            if (mapsrc::generatedPart(config) != body) {
                std::cerr << "qv_mapgen: the map records in " << configPath
                          << " are out of date; run the qv_maps_update target\n";
                return 1;
            }
            return 0;
        }
        const std::string updated = mapsrc::replaceGeneratedPart(config, body);
        if (updated != config && !writeFileAtomically(configPath, updated)) {
            std::cerr << "qv_mapgen: cannot write " << configPath << "\n";
            return 2;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "qv_mapgen: " << e.what() << "\n";
        return 2;
    }
}
