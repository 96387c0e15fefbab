// Reading the generated atlas layouts for the picture tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace arttest {

// Parses atlas layout XML into a map of named regions and turns a bare atlas name into the paths
// of its layout and pictures. A test hands layoutOf's path to readLayout, looks regions up by name
// or prefix, and takes their pixels from a file that imagesOf lists. Failure comes back as data,
// not as an exception: loaded stays false, readFile gives an empty string and pngSize gives 0, 0,
// so callers check before they use a result.
struct Region {
    int x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
};

struct Layout {
    bool loaded = false;
    std::string imagePath;
    int width = 0, height = 0;
    std::map<std::string, Region> regions;  // ordered by name, as the prefix queries are

    std::vector<std::string> withPrefix(const std::string& prefix) const {
        std::vector<std::string> out;
        // The map's order keeps names with a shared prefix side by side, so the walk can stop at
        // the first mismatch; an empty prefix matches every region.
        for (auto it = regions.lower_bound(prefix); it != regions.end(); ++it) {
            if (it->first.compare(0, prefix.size(), prefix) != 0) break;
            out.push_back(it->first);
        }
        return out;
    }
};

inline Layout readLayout(const std::string& path) {
    Layout l;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return l;
    auto root = doc.child("TextureAtlas");
    if (!root) return l;
    l.loaded = true;
    l.imagePath = root.attribute("imagePath").as_string();
    l.width = root.attribute("width").as_int();
    l.height = root.attribute("height").as_int();
    for (auto st : root.children("SubTexture")) {
        Region r{st.attribute("x").as_int(), st.attribute("y").as_int(), st.attribute("width").as_int(),
                 st.attribute("height").as_int(), std::string(st.attribute("rotated").as_string()) == "true"};
        // A repeated name overwrites the earlier region, so regions.size() counts distinct names.
        l.regions[st.attribute("name").as_string()] = r;
    }
    return l;
}

inline std::string assetPath(const std::string& rel) {
    return std::string(QV_ASSET_DIR) + "/" + rel;
}

// Where the layout of an atlas lives in the asset tree, and where its picture(s).
inline std::string layoutOf(const std::string& atlas) {
    if (atlas == "mech4") return assetPath("sd/addon_common/mech4.xml");
    return assetPath("sd/common/" + atlas + ".xml");
}

// The order matters to callers that take front() or back(): android comes first and pc last, while
// a plain atlas has one PNG for both.
inline std::vector<std::string> imagesOf(const std::string& atlas) {
    static const char* plain[] = {"commonUi", "gameUi", "towers", "towers2"};
    for (const char* p : plain)
        if (atlas == p) return {assetPath("sd/common/" + atlas + ".png")};
    if (atlas == "mech4")
        return {assetPath("sd/addon_android/mech4.atf"), assetPath("sd/addon_pc/mech4.atf")};
    return {assetPath("sd/android/" + atlas + ".atf"), assetPath("sd/pc/" + atlas + ".atf")};
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Width and height from a PNG header; 0, 0 when the bytes are not a PNG.
inline std::pair<int, int> pngSize(const std::string& bytes) {
    static const char sig[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the first chunk's length and type (8), then width and
    // height (4 each), so be(16) and be(20) stay in range.
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string(sig, 8)) != 0) return {0, 0};
    auto be = [&](size_t at) {
        // Going through uint8_t stops a byte of 0x80 or more from being sign-extended over the
        // others; bytes 00 00 03 00 give 768.
        return int((uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
                   (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3])));
    };
    return {be(16), be(20)};
}

}  // namespace arttest
