// The battle map pictures: every map of the shipped config has its picture and layout, the
// layout cuts the 768 by 1280 field the way the battlefield stacks it, and the picture shows
// that map: its roads, building cells and silver-mine cells where the map record puts them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kConfig = fs::path(QV_SOURCE_DIR) / "assets" / "config.xml";
const fs::path kPictures = fs::path(QV_ASSET_DIR) / "sd" / "common";

// Cell numbers start at 1 and run along the rows. The sets drop repeats, so a cell shared by
// several paths weighs once in the mean colour. The tests take factory as the silver-mine cells.
struct MapRecord {
    unsigned id = 0;
    int width = 0, height = 0;
    std::set<int> busy, mine, factory, path;
};

// Empty items are passed over, so "12,,40," gives 12 and 40, and an empty text gives an empty
// list. An item that does not start with a number makes std::stoi throw.
std::vector<int> numbers(const char* text) {
    std::vector<int> out;
    std::stringstream s(text);
    for (std::string item; std::getline(s, item, ',');)
        if (!item.empty()) out.push_back(std::stoi(item));
    return out;
}

// Only a file that fails to load sets error. pugixml turns missing nodes and attributes into null
// handles that read as 0 or an empty string, so a config without maps returns an empty list and no
// error; SetUp() checks for both cases.
std::vector<MapRecord> readMaps(std::string& error) {
    pugi::xml_document doc;
    const auto result = doc.load_file(kConfig.c_str());
    if (!result) {
        error = kConfig.string() + ": " + result.description();
        return {};
    }
    std::vector<MapRecord> maps;
    for (pugi::xml_node m : doc.child("config").child("maps").children("map")) {
        MapRecord r;
        r.id = m.attribute("id").as_uint();
        r.width = m.child("width").attribute("value").as_int();
        r.height = m.child("height").attribute("value").as_int();
        for (int n : numbers(m.child("busyCells").attribute("value").as_string())) r.busy.insert(n);
        for (int n : numbers(m.child("mineCells").attribute("value").as_string())) r.mine.insert(n);
        for (int n : numbers(m.child("factoryCells").attribute("value").as_string())) r.factory.insert(n);
        for (pugi::xml_node p : m.children("path"))
            for (int n : numbers(p.attribute("value").as_string())) r.path.insert(n);
        maps.push_back(r);
    }
    return maps;
}

// The number is padded to two digits and followed by a literal "a": 7 gives map07a, 12 gives
// map12a. Even a ten-digit id fits, with 15 of the 16 bytes used.
std::string baseName(unsigned id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "map%02ua", id);
    return buf;
}

struct SurfaceCloser {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceCloser>;

// The conversion gives every picture the same 32-bit pixel layout, which meanAt() relies on when
// it steps 4 bytes per pixel and shifts out the channels. A null result means that loading or
// converting failed, and callers must check for it.
Surface loadRgb(const fs::path& file) {
    Surface raw(IMG_Load(file.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB888, 0));
}

// Doubles let the same type hold the running sums in meanAt() and the final means from 0 to 255.
struct Colour {
    double r = 0, g = 0, b = 0;
};

double distance(Colour a, Colour b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The mean colour of a small patch around each cell centre of the set, by the battlefield's
// grid rule: cell n in row r = (n-1)/W and column c = (n-1)%W+1 sits at
// x = 68c - 34 (+34 in odd rows), y = 17r + 9.
Colour meanAt(const SDL_Surface* s, int width, const std::set<int>& cells) {
    Colour sum;
    int count = 0;
    for (int n : cells) {
        if (n < 1) continue;
        // With W = 11, cell 1 is row 0, column 1 and sits at (34, 9); cell 12 is row 1, column 1
        // and sits at (68, 26). A patch is 17 by 7 pixels, 119 samples around the centre.
        const int r = (n - 1) / width, c = (n - 1) % width + 1;
        const int cx = c * 68 - 34 + (r % 2 ? 34 : 0), cy = r * 17 + 9;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= s->w || y >= 1280) continue;
                // Rows are found through pitch, which counts bytes and may include padding, so the
                // offset is added to a byte pointer before the cast to a pixel.
                const auto px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                                 y * s->pitch + x * 4);
                sum.r += (px >> 16) & 0xFF;
                sum.g += (px >> 8) & 0xFF;
                sum.b += px & 0xFF;
                ++count;
            }
    }
    // Without samples the result stays black instead of dividing by zero. Black is far from most
    // colours and could pass a distance check by accident, so the callers rule out empty sets
    // first.
    if (count > 0) sum.r /= count, sum.g /= count, sum.b /= count;
    return sum;
}

class MapPictures : public ::testing::Test {
protected:
    // The config is read once for all tests. A failure is only stored here, and SetUp() reports it
    // in each test.
    static void SetUpTestSuite() { maps_ = readMaps(error_); }
    void SetUp() override {
        ASSERT_TRUE(error_.empty()) << error_;
        ASSERT_FALSE(maps_.empty()) << "no maps in " << kConfig;
    }
    static inline std::string error_;
    static inline std::vector<MapRecord> maps_;
};

TEST_F(MapPictures, EveryMapHasAPictureWhoseLayoutStacksTheField) {
    for (const auto& m : maps_) {
        const std::string base = baseName(m.id);
        SCOPED_TRACE(base);
        pugi::xml_document layout;
        ASSERT_TRUE(layout.load_file((kPictures / (base + ".xml")).c_str())) << "no layout";
        const pugi::xml_node atlas = layout.child("TextureAtlas");
        EXPECT_EQ(std::string(atlas.attribute("imagePath").as_string()), base + ".jpg");
        const Surface picture = loadRgb(kPictures / (base + ".jpg"));
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(atlas.attribute("width").as_int(), picture->w);
        EXPECT_EQ(atlas.attribute("height").as_int(), picture->h);

        std::map<std::string, SDL_Rect> parts;
        for (pugi::xml_node t : atlas.children("SubTexture")) {
            const SDL_Rect r{t.attribute("x").as_int(), t.attribute("y").as_int(),
                             t.attribute("width").as_int(), t.attribute("height").as_int()};
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= picture->w && r.y + r.h <= picture->h)
                << t.attribute("name").as_string() << " lies outside the picture";
            EXPECT_FALSE(t.attribute("rotated").as_bool());
            parts[t.attribute("name").as_string()] = r;
        }
        // The parts are keyed by name, so a repeated name counts once. Four entries plus the four
        // lookups below mean that no other name is present.
        ASSERT_EQ(parts.size(), 4u);
        for (const char* name : {"top", "center", "bottom", "bottomLine"}) {
            // The lookup has to come before parts[name], which would insert an empty rectangle for
            // a missing name.
            ASSERT_TRUE(parts.count(name)) << name;
            EXPECT_EQ(parts[name].w, 768) << name;
        }
        // The three bands must add up to the full field height; bottomLine is extra and stays out
        // of the sum.
        EXPECT_EQ(parts["top"].h + parts["center"].h + parts["bottom"].h, 1280);
        EXPECT_GE(parts["bottomLine"].h, 1);
    }
}

// Roads, building cells and silver-mine ground must look different where the record puts
// them; a picture of another map, or a blank one, fails this.
TEST_F(MapPictures, PicturesShowTheirMapsRoadsBuildingAndMineCells) {
    for (const auto& m : maps_) {
        const std::string base = baseName(m.id);
        SCOPED_TRACE(base);
        const Surface picture = loadRgb(kPictures / (base + ".jpg"));
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        std::set<int> open;
        for (int n = 1; n <= m.width * m.height; ++n)
            if (!m.busy.count(n)) open.insert(n);
        // An open cell exists only if width times height is above 0, so this also protects the
        // division by width in meanAt().
        ASSERT_FALSE(open.empty());
        ASSERT_FALSE(m.path.empty());
        const Colour build = meanAt(picture.get(), m.width, open);
        const Colour road = meanAt(picture.get(), m.width, m.path);
        // The limit is a straight-line distance in RGB. Greys of 100 and 120 are about 34.6 apart
        // and fail; 100 and 121 are about 36.4 apart and pass.
        EXPECT_GT(distance(build, road), 35.0) << "roads and building cells look alike";
        // Maps without such cells skip the comparison, since the mean of an empty set would be
        // black and say nothing about the picture.
        if (!m.factory.empty()) {
            const Colour ore = meanAt(picture.get(), m.width, m.factory);
            EXPECT_GT(distance(build, ore), 35.0) << "silver-mine cells and building cells look alike";
            EXPECT_GT(distance(road, ore), 35.0) << "silver-mine cells and roads look alike";
        }
    }
}

}  // namespace
