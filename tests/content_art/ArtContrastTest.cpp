// What the game lays over the interface pictures stays in view: every skin/caption colour pair
// the game uses keeps a contrast ratio of at least 4.5:1 (the WCAG measure for text) over the
// middle of the skin, where the caption lies; the tutorial's highlight leaves the button under it
// visible; the loading bar reads on the intro picture on every screen shape.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "ArtLayouts.h"
#include "EmbeddedIntro.h"
#include "td/utils/TextUtils.h"

using td::utils::TextUtils;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr loadRgba(const std::string& path) {
    SurfacePtr raw(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!raw) return SurfacePtr(nullptr, &SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
}

double channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double luminance(uint32_t rgb) {
    return luminance((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Pair {
    const char* skin;
    uint32_t caption;
};

// Which caption colour the game draws on which skin. Disabled dialog and upgrade-panel buttons
// switch their captions to black.
const Pair kPairs[] = {
    {"buttonGreen", TextUtils::BUTTON_GREEN},
    {"buttonGreenOn", TextUtils::BUTTON_GREEN},
    {"buttonGreenBw", TextUtils::BLACK},
    {"buttonOrange", TextUtils::BUTTON_YELLOW},
    {"buttonOrangeOn", TextUtils::BUTTON_YELLOW},
    {"buttonOrangeBw", TextUtils::BLACK},
    {"buttonRed", TextUtils::BUTTON_RED},
    {"buttonRedOn", TextUtils::BUTTON_RED},
    {"buttonRedBw", TextUtils::BLACK},
    {"buy", TextUtils::BUTTON_GREEN},
    {"buyOn", TextUtils::BUTTON_GREEN},
    {"buyBw", TextUtils::BLACK},
    {"undo", TextUtils::BUTTON_YELLOW},
    {"undoOn", TextUtils::BUTTON_YELLOW},
    {"undoBw", TextUtils::BLACK},
    {"reset", TextUtils::BUTTON_RED},
    {"resetOn", TextUtils::BUTTON_RED},
    {"resetBw", TextUtils::BLACK},
    {"langButton", TextUtils::NEW_GREY},
    {"langButtonOn", TextUtils::BUTTON_GREEN},
    {"titleBack", TextUtils::WHITE},
    {"upgradePrice", TextUtils::WHITE},
    {"upgradePriceOn", TextUtils::WHITE},
    {"buttonPlate", TextUtils::WHITE},
    {"buttonPlateOn", TextUtils::WHITE},
    {"buttonPlateLeft", TextUtils::WHITE},
    {"buttonPlateLeftOn", TextUtils::WHITE},
    {"buttonPlateCenter", TextUtils::WHITE},
    {"buttonPlateCenterOn", TextUtils::WHITE},
    {"tutorial/background", TextUtils::WHITE},
    // the menu's tabs: green captions, bright on the chosen one
    {"tabOff", 0x27A258},
    {"tabOn", TextUtils::GREEN2},
    // the windows' grey and light grey texts on their face
    {"window", TextUtils::GREY},
    {"window", TextUtils::NEW_GREY},
};

}  // namespace

TEST(ArtContrast, CaptionsReadOnTheMiddleOfTheirSkins) {
    const arttest::Layout layout = arttest::readLayout(arttest::layoutOf("commonUi"));
    ASSERT_TRUE(layout.loaded);
    SurfacePtr atlas = loadRgba(arttest::imagesOf("commonUi").front());
    ASSERT_TRUE(atlas) << IMG_GetError();
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.skin);
        auto it = layout.regions.find(p.skin);
        ASSERT_NE(it, layout.regions.end());
        const arttest::Region& r = it->second;
        const double text = luminance(p.caption);
        // Whatever shows through a translucent pixel is taken at its worst: white under a light
        // caption, black under a dark one.
        const double under = text > 0.18 ? 255.0 : 0.0;
        double worst = 1e9;
        for (int y = r.y + r.h * 3 / 10; y < r.y + r.h * 7 / 10; ++y)
            for (int x = r.x + r.w / 4; x < r.x + r.w * 3 / 4; ++x) {
                const auto* px = static_cast<const uint8_t*>(atlas->pixels) + y * atlas->pitch + x * 4;
                const double a = px[3] / 255.0;
                auto over = [&](int c) { return px[c] * a + under * (1 - a); };
                worst = std::min(worst, contrast(text, luminance(over(0), over(1), over(2))));
            }
        EXPECT_GE(worst, 4.5);
    }
}

// The hint banners stretch the middle pixel of "line" under their white captions and the
// achievement's gold title.
TEST(ArtContrast, BannerTextsReadOnTheMiddleOfTheirLine) {
    const arttest::Layout layout = arttest::readLayout(arttest::layoutOf("commonUi"));
    ASSERT_TRUE(layout.loaded);
    SurfacePtr atlas = loadRgba(arttest::imagesOf("commonUi").front());
    ASSERT_TRUE(atlas) << IMG_GetError();
    auto it = layout.regions.find("line");
    ASSERT_NE(it, layout.regions.end());
    const arttest::Region& r = it->second;
    ASSERT_GE(r.w, 3);
    ASSERT_GE(r.h, 3);
    const auto* px = static_cast<const uint8_t*>(atlas->pixels) + (r.y + 1) * atlas->pitch + (r.x + 1) * 4;
    const double a = px[3] / 255.0;
    for (uint32_t caption : {TextUtils::WHITE, TextUtils::YELLOW3}) {
        SCOPED_TRACE(caption);
        // White shows through at its worst under a light caption.
        auto over = [&](int c) { return px[c] * a + 255.0 * (1 - a); };
        EXPECT_GE(contrast(luminance(caption), luminance(over(0), over(1), over(2))), 3.0);
    }
}

// The tutorial lays its highlight over the HUD button to press: the middle must let it through.
TEST(ArtContrast, TutorialHighlightLeavesTheButtonInView) {
    const arttest::Layout layout = arttest::readLayout(arttest::layoutOf("commonUi"));
    ASSERT_TRUE(layout.loaded);
    SurfacePtr atlas = loadRgba(arttest::imagesOf("commonUi").front());
    ASSERT_TRUE(atlas) << IMG_GetError();
    auto it = layout.regions.find("tutorial/button");
    ASSERT_NE(it, layout.regions.end());
    const arttest::Region& r = it->second;
    int covered = 0, total = 0;
    for (int y = r.y + r.h / 4; y < r.y + r.h * 3 / 4; ++y)
        for (int x = r.x + r.w / 4; x < r.x + r.w * 3 / 4; ++x, ++total)
            if (static_cast<const uint8_t*>(atlas->pixels)[y * atlas->pitch + x * 4 + 3] > 64) ++covered;
    EXPECT_LT(covered, total / 10);
}

// The loading bar (a black track 270 x 4 at design (250, 942 - DELTA_H), filled in green
// 0x72C529) over the intro picture, placed the way the intro image places itself for each
// screen shape. The track must stand out from the picture at 3:1; the fill stands against the
// track and needs 2:1 against the picture.
TEST(ArtContrast, LoadingBarReadsOnTheIntroPicture) {
    auto png = qvEmbeddedIntroPng();
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), int(png.size()));
    SurfacePtr raw(rw ? IMG_Load_RW(rw, 1) : nullptr, &SDL_FreeSurface);
    ASSERT_TRUE(raw);
    SurfacePtr intro(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    ASSERT_TRUE(intro);
    // The 768 x 1280 picture: the top and bottom strips are stored turned a quarter turn
    // clockwise at x 0 and x 896, the centre unturned at x 128.
    auto pixel = [&](int u, int v) {
        int x = 128 + u, y = v - 128;
        if (v < 128) x = 127 - v, y = u;
        if (v >= 1152) x = 896 + 127 - (v - 1152), y = u;
        return static_cast<const uint8_t*>(intro->pixels) + y * intro->pitch + x * 4;
    };
    struct Screen {
        const char* name;
        int height, xOffset;  // SCREEN_HEIGHT and SCREEN_X_OFFSET in design units
    } screens[] = {
        {"4:3 and 16:9", 1024, 0}, {"1080 x 2340", 1248, 96},  {"1080 x 2400", 1280, 96},
        {"9:22", 1408, 96},        {"1600 x 2000", 1024, -25}, {"1768 x 2208", 1024, -52},
    };
    const double track = luminance(0x000000), fill = luminance(0x72C529);
    for (const Screen& sc : screens) {
        SCOPED_TRACE(sc.name);
        const int deltaH = (1024 - sc.height) / 2;
        double s = 1, x0 = 0, y0 = -128;
        if (sc.height > 1280) {
            s = sc.height / 1280.0;
            x0 = -(768 * s - 768) / 2;
            y0 = -128 * s + (1 - s) * 512;
        } else if (sc.xOffset < 0) {
            s = (768 + 2.0 * -sc.xOffset) / 768;
            x0 = sc.xOffset;
            y0 = -128 * s;
        }
        double worstTrack = 1e9, worstFill = 1e9;
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 270; ++dx) {
                const int u = int(std::floor((250 + dx - x0) / s)),
                          v = int(std::floor((942 - deltaH + dy - y0) / s));
                ASSERT_TRUE(u >= 0 && u < 768 && v >= 0 && v < 1280) << u << ", " << v;
                const uint8_t* px = pixel(u, v);
                const double l = luminance(px[0], px[1], px[2]);
                worstTrack = std::min(worstTrack, contrast(track, l));
                worstFill = std::min(worstFill, contrast(fill, l));
            }
        EXPECT_GE(worstTrack, 3.0);
        EXPECT_GE(worstFill, 2.0);
    }
}
