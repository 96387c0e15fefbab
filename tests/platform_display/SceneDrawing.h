// What the batching tests share: a picture that shows any pixel out of place, a scene drawn
// once with its draw calls and pixels, and a comparison of two drawings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"

namespace platform::testing {

// Every pixel differs and alpha varies, so that a picture taken from the wrong place, a
// neighbour taken in at an edge or a change of order where pictures meet shows.
inline Bitmap pattern(int w, int h, std::uint32_t seed) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t r = (seed * 53 + x * 31) & 0xFF, g = (seed * 97 + y * 29) & 0xFF;
            std::uint32_t bl = (seed * 13 + (x ^ y) * 17) & 0xFF, a = 96 + ((x + y + seed) * 37) % 160;
            b.setPixel(x, y, (a << 24) | (r << 16) | (g << 8) | bl);
        }
    }
    return b;
}

struct Drawn {
    Bitmap pixels;
    int calls = 0;
};

// One frame of `root` over a plain background: its draw calls and its pixels.
inline Drawn drawScene(Renderer& renderer, DisplayObject& root) {
    renderer.clear(0x203040);
    renderer.resetDrawCalls();
    renderer.renderTree(root);
    Drawn d;
    d.calls = renderer.drawCalls();
    d.pixels = renderer.readPixels();
    return d;
}

// How many pixels of `actual` differ from `expected`; the first three are reported, under the
// names the two drawings go by.
inline int differingPixels(const std::string& name, const Bitmap& expected, const Bitmap& actual,
                           const char* expectedName = "expected", const char* actualName = "drawn") {
    EXPECT_EQ(expected.width(), actual.width()) << name;
    int n = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y) && n++ < 3) {
                ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") " << std::hex
                              << expected.pixel(x, y) << " " << expectedName << ", " << actual.pixel(x, y)
                              << " " << actualName;
            }
        }
    }
    return n;
}

}  // namespace platform::testing
