// The battlefield pictures read at their real size: every enemy fills a fair part of its frames
// and stands with its feet on its position, centred under its health bar, and no pose of it is
// cut by its frame; shots keep a solid core that shows on any map. The generator's battle scene (a phone
// screen of a level with every tower, enemy, shot and impact) lands in art-previews/battle.png, to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ArtLayouts.h"
#include "MobPlacings.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr loadRgba(const std::string& path) {
    SurfacePtr raw(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!raw) return SurfacePtr(nullptr, &SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
}

struct Atlas {
    arttest::Layout layout;
    SurfacePtr image{nullptr, &SDL_FreeSurface};
};

const Atlas& atlas(const std::string& name) {
    static std::map<std::string, Atlas> loaded;
    auto it = loaded.find(name);
    if (it != loaded.end()) return it->second;
    Atlas& a = loaded[name];
    a.layout = arttest::readLayout(arttest::layoutOf(name));
    a.image = loadRgba(arttest::imagesOf(name).back());
    return a;
}

// The solid part of a region (alpha of at least `solid`): its bounds within the region and
// its share of the region's pixels.
struct Solid {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int pixels = 0;
    double share = 0;
};

Solid solidOf(const Atlas& a, const arttest::Region& r, int solid) {
    Solid s;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const auto* px =
                static_cast<const uint8_t*>(a.image->pixels) + (r.y + y) * a.image->pitch + (r.x + x) * 4;
            if (px[3] < solid) continue;
            ++s.pixels;
            s.left = std::min(s.left, x);
            s.right = std::max(s.right, x);
            s.top = std::min(s.top, y);
            s.bottom = std::max(s.bottom, y);
        }
    s.share = double(s.pixels) / (r.w * r.h);
    return s;
}

std::pair<std::string, std::string> mobFolder(const std::string& kind) {
    static const std::map<std::string, std::string> atlases = {
        {"m01", "mech"},   {"m02", "mech"},   {"m03", "mech"},   {"m04", "mech"},    {"m05", "mech"},
        {"m06", "mech2"},  {"m08", "mech2"},  {"m09", "mech2"},  {"m10", "mech2"},   {"m07", "mech3"},
        {"m12", "boss"},   {"m13", "boss"},   {"m15", "mech4"},  {"s01", "spirit"},  {"s02", "spirit"},
        {"s03", "spirit"}, {"s04", "spirit"}, {"s05", "spirit"}, {"s08", "spirit2"}, {"m11", "mixed"},
        {"m14", "mixed"},  {"s06", "mixed"},  {"s07", "mixed"},  {"s09", "mixed"},   {"s10", "mixed"}};
    const std::string& a = atlases.at(kind);
    return {a, (a == "mech3" || a == "mech4") ? "" : kind + "/"};
}

}  // namespace

// The kinds that float or fly above the road instead of standing on it.
bool flies(const std::string& kind) {
    for (const char* k : {"m06", "s01", "s02", "s03", "s06", "s08", "s09"})
        if (kind == k) return true;
    return false;
}

// Every facing of every kind's walk: the solid figure covers a fair share of the frame, is at
// least as wide as its health bar and reaches up to it; it stands centred under the bar (the
// column that shots home on); a walking figure touches the ground at its position, its
// footprint spreading a little in front of it into the room the frame keeps below.
TEST(ArtBattle, EnemiesFillTheirFramesAndStandOnTheirPosition) {
    for (const auto& [kind, place] : artgen::mobPlacings()) {
        auto [name, prefix] = mobFolder(kind);
        const Atlas& a = atlas(name);
        ASSERT_TRUE(a.layout.loaded && a.image) << name;
        for (const char* dir : {"upRight/", "downLeft/", "upLeft/", "downRight/"}) {
            const std::string frame = prefix + "walk/" + dir + "00";
            SCOPED_TRACE(kind + " " + frame);
            auto it = a.layout.regions.find(frame);
            ASSERT_NE(it, a.layout.regions.end());
            const Solid s = solidOf(a, it->second, 160);
            ASSERT_GT(s.pixels, 0);
            const double footX = -place.ox, footY = -place.oy;
            const double width = s.right - s.left + 1, height = footY - s.top;
            EXPECT_GE(s.share, 0.08);
            EXPECT_GE(width, place.barW);
            EXPECT_GE(height, -place.barY * 0.7);
            EXPECT_NEAR((s.left + s.right) / 2.0, footX + place.tx, 9.0);
            if (!flies(kind)) {
                EXPECT_GE(s.bottom, footY - 2) << "the feet reach the ground";
                EXPECT_LE(s.bottom, footY + 12) << "and stand on the position, not below it";
            }
        }
    }
}

// Shots fly over every ground: each frame keeps a solid core, outlined, of a few pixels across.
TEST(ArtBattle, ShotsKeepASolidCore) {
    const Atlas& towers = atlas("towers");
    const Atlas& towers2 = atlas("towers2");
    ASSERT_TRUE(towers.image && towers2.image);
    for (const auto& [a, prefix] :
         {std::make_pair(&towers, "magic/shot0/"), std::make_pair(&towers, "magic/shot3/"),
          std::make_pair(&towers, "magic/shot5/"), std::make_pair(&towers2, "freeze/shot/")}) {
        const auto frames = a->layout.withPrefix(prefix);
        ASSERT_EQ(frames.size(), 6u) << prefix;
        for (const std::string& f : frames) {
            SCOPED_TRACE(f);
            const arttest::Region& r = a->layout.regions.at(f);
            const Solid s = solidOf(*a, r, 230);
            EXPECT_GE(s.pixels, 120);
            // the outline: the darkest solid pixel is dark
            int darkest = 255 * 3;
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x) {
                    const auto* px = static_cast<const uint8_t*>(a->image->pixels) +
                                     (r.y + y) * a->image->pitch + (r.x + x) * 4;
                    if (px[3] >= 230) darkest = std::min(darkest, px[0] + px[1] + px[2]);
                }
            EXPECT_LT(darkest, 200);
        }
    }
}

TEST(ArtBattle, ThePhoneScreenOfABattleIsDrawn) {
    namespace fs = std::filesystem;
    fs::create_directories(QV_ART_PREVIEW_DIR);
    const std::string out = std::string(QV_ART_PREVIEW_DIR) + "/battle.png";
    fs::remove(out);
    std::string cmd = std::string("\"") + QV_ARTGEN + "\" scene --assets \"" + QV_ASSET_DIR + "\" --map \"" +
                      QV_MAP_SOURCES + "/map05.txt\" --out \"" + out + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_EQ(arttest::pngSize(arttest::readFile(out)), std::make_pair(768, 1024));
}

// No walking or firing pose is cut by its frame: at most a few solid pixels of antialiasing
// lie on the frame's border, in every facing of every kind.
TEST(ArtBattle, NoPoseIsCutByItsFrame) {
    for (const auto& [kind, place] : artgen::mobPlacings()) {
        auto [name, prefix] = mobFolder(kind);
        const Atlas& a = atlas(name);
        ASSERT_TRUE(a.layout.loaded && a.image) << name;
        for (const char* action : {"walk/", "fire/", "fire2/"})
            for (const std::string& f : a.layout.withPrefix(prefix + action)) {
                const arttest::Region& r = a.layout.regions.at(f);
                int border = 0;
                for (int y = 0; y < r.h; ++y)
                    for (int x = 0; x < r.w; ++x) {
                        if (x != 0 && y != 0 && x != r.w - 1 && y != r.h - 1) continue;
                        const auto* px = static_cast<const uint8_t*>(a.image->pixels) +
                                         (r.y + y) * a.image->pitch + (r.x + x) * 4;
                        if (px[3] >= 160) ++border;
                    }
                EXPECT_LE(border, 8) << kind << " " << f;
            }
    }
}
