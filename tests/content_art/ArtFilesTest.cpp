// The pictures outside the atlases (story pictures, the compiled-in intro picture) and the
// generator's promise of the same bytes on every run.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ArtLayouts.h"
#include "EmbeddedIntro.h"

namespace {

std::pair<int, int> decodedSize(const void* bytes, size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return {0, 0};
    std::pair<int, int> out{s->w, s->h};
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

TEST(ArtFiles, StoryPicturesDecodeAtFullScreenSize) {
    for (int id = 0; id < 22; ++id) {
        char name[64];
        std::snprintf(name, sizeof name, "sd/common/story%02d.jpg", id);
        std::string bytes = arttest::readFile(arttest::assetPath(name));
        ASSERT_GT(bytes.size(), 2u) << name;
        EXPECT_EQ(uint8_t(bytes[0]), 0xFF) << name << " is not a JPEG";
        EXPECT_EQ(uint8_t(bytes[1]), 0xD8) << name << " is not a JPEG";
        EXPECT_EQ(decodedSize(bytes.data(), bytes.size()), std::make_pair(768, 1024)) << name;
    }
}

// The plates behind the captions that span the whole picture (the last story's title and its
// big caption) reach both side edges: the caption fits its text to the full width.
TEST(ArtFiles, FullWidthCaptionPlatesReachBothEdges) {
    std::string bytes = arttest::readFile(arttest::assetPath("sd/common/story19.jpg"));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    auto light = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    };
    // The big caption's box runs from y 713 to 853 across all 768: a light panel under dark text.
    for (int y : {730, 783, 840})
        for (int x : {0, 1, 766, 767}) EXPECT_GT(light(x, y), 170.0) << "x " << x << ", y " << y;
    SDL_FreeSurface(s);
}

TEST(ArtFiles, CampaignMapHoldsEveryLocationPicture) {
    auto l = arttest::readLayout(arttest::layoutOf("map"));
    for (const char* n : {"00", "01", "02", "03", "04", "05", "06", "07", "08"})
        EXPECT_TRUE(l.regions.count(n)) << n;
}

TEST(ArtFiles, IntroPictureHasItsFixedLayout) {
    auto png = qvEmbeddedIntroPng();
    EXPECT_EQ(decodedSize(png.data(), png.size()), std::make_pair(1024, 1024));
    std::string path = ::testing::TempDir() + "/intro_layout-" + std::to_string(::getpid()) + ".xml";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        auto xml = qvEmbeddedIntroXml();
        std::fwrite(xml.data(), 1, xml.size(), f);
        std::fclose(f);
    }
    auto l = arttest::readLayout(path);
    ASSERT_TRUE(l.loaded);
    EXPECT_EQ(l.imagePath, "intro.png");
    EXPECT_EQ(l.width, 1024);
    EXPECT_EQ(l.height, 1024);
    struct Want {
        const char* name;
        int x, y, w, h;
        bool rotated;
    };
    const Want want[] = {
        {"top", 0, 0, 128, 768, true},
        {"bottom", 896, 0, 128, 768, true},
        {"bottomLine", 897, 0, 1, 768, true},
        {"center", 128, 0, 768, 1024, false},
        {"titleFirst", 899, 770, 40, 252, false},
        {"titleSecond", 942, 770, 40, 255, false},
        {"titleThird", 984, 983, 31, 40, false},
    };
    EXPECT_EQ(l.regions.size(), std::size(want));
    for (const auto& w : want) {
        auto it = l.regions.find(w.name);
        ASSERT_NE(it, l.regions.end()) << w.name;
        const auto& r = it->second;
        EXPECT_EQ(std::make_tuple(r.x, r.y, r.w, r.h, r.rotated),
                  std::make_tuple(w.x, w.y, w.w, w.h, w.rotated))
            << w.name;
    }
}

// Drawing an atlas again gives the very bytes the build wrote: no clock, no unseeded random.
TEST(ArtFiles, GeneratorWritesTheSameBytesEveryRun) {
    namespace fs = std::filesystem;
    // A folder of this process alone: test runs of other build trees may share the temporary folder.
    fs::path dir = fs::path(::testing::TempDir()) / ("artgen_again-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const char* atlas : {"gameUi", "mech3"}) {
        std::string cmd = std::string("\"") + QV_ARTGEN + "\" atlas --list \"" + QV_PICTURE_LIST +
                          "\" --atlas " + atlas + " --out \"" + dir.string() + "\" --threads 3";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::string rel = arttest::layoutOf(atlas).substr(std::string(QV_ASSET_DIR).size());
        EXPECT_EQ(arttest::readFile(dir.string() + rel), arttest::readFile(arttest::layoutOf(atlas)))
            << atlas;
        std::string img = arttest::imagesOf(atlas).front().substr(std::string(QV_ASSET_DIR).size());
        std::string again = arttest::readFile(dir.string() + img);
        EXPECT_FALSE(again.empty());
        EXPECT_TRUE(again == arttest::readFile(arttest::imagesOf(atlas).front())) << atlas;
    }
    fs::remove_all(dir);
}

// The top and bottom strips are stored turned a quarter turn clockwise: turned back, the
// last row of the top strip meets the first row of the centre and the first row of the
// bottom strip its last row, with no seam.
TEST(ArtFiles, IntroStripsJoinTheCentreWhenTurnedBack) {
    auto png = qvEmbeddedIntroPng();
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), int(png.size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    auto px = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto meanDiff = [&](auto a, auto b) {
        double sum = 0;
        for (int u = 0; u < 768; ++u) {
            auto p = a(u), q = b(u);
            for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - q[c]);
        }
        return sum / (768 * 3);
    };
    // unturned (u, v) of a strip stored at x0 lies at (x0 + 127 - v, u)
    double top = meanDiff([&](int u) { return px(0 + 127 - 127, u); }, [&](int u) { return px(128 + u, 0); });
    double bottom =
        meanDiff([&](int u) { return px(896 + 127 - 0, u); }, [&](int u) { return px(128 + u, 1023); });
    // turned the other way the strips would meet the centre with their far edges
    double wrongTop =
        meanDiff([&](int u) { return px(127, 767 - u); }, [&](int u) { return px(128 + u, 0); });
    double wrongBottom =
        meanDiff([&](int u) { return px(896, 767 - u); }, [&](int u) { return px(128 + u, 1023); });
    EXPECT_LT(top, 10.0);
    EXPECT_LT(bottom, 10.0);
    EXPECT_LT(top * 2, wrongTop);
    EXPECT_LT(bottom * 2, wrongBottom);
    SDL_FreeSurface(s);
}
