// The contrast check of the screenshot tool's pictures finds the lines of a text and measures
// them against what lies around their strokes; a light plate cut up by a dark text is not a
// text of the plate's colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TextContrast.h"

namespace {

struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    Picture(int w, int h, uint32_t back) : w(w), h(h), px(size_t(w) * size_t(h), back) {}
    void fill(int x0, int y0, int rw, int rh, uint32_t c) {
        for (int y = y0; y < y0 + rh; ++y)
            for (int x = x0; x < x0 + rw; ++x) px[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    // a line of `n` letters "o", 12 x 16 with strokes 2 thick, 6 apart
    void letters(int x0, int y0, int n, uint32_t c) {
        for (int i = 0; i < n; ++i) {
            int x = x0 + i * 18;
            fill(x, y0, 12, 2, c);
            fill(x, y0 + 14, 12, 2, c);
            fill(x, y0, 2, 16, c);
            fill(x + 10, y0, 2, 16, c);
        }
    }
};

}  // namespace

TEST(ArtTextContrast, MeasuresEachLineAgainstWhatLiesAroundIt) {
    struct Case {
        const char* what;
        uint32_t back, text;
        double low, high;
    };
    for (const Case& c : {Case{"white on the dark panel", 0x0B0F17, 0xFFFFFF, 18, 21},
                          Case{"light grey on a mid blue", 0x5A6E90, 0xCCCCCC, 2.5, 3.5},
                          Case{"gold on the red title plate", 0x9A2A22, 0xFFC000, 4.5, 6.5}}) {
        SCOPED_TRACE(c.what);
        Picture p(200, 60, c.back);
        p.letters(20, 20, 6, c.text);
        auto lines = artgen::findTextLines(p.px, p.w, p.h);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].glyphs, 6);
        EXPECT_EQ(lines[0].back, c.back);
        EXPECT_EQ(lines[0].colour, c.text);
        EXPECT_GE(lines[0].ratio, c.low);
        EXPECT_LE(lines[0].ratio, c.high);
    }
}

// A hint bubble's light face between the dark letters of its text, softened to grey around
// them by the JPEG, shows in letter-sized strokes of a text colour; unlike a text, the face lies
// all around again a few steps beyond.
TEST(ArtTextContrast, APlateBetweenDarkLettersIsNoText) {
    Picture bubble(200, 60, 0xF6F7F7);
    bubble.fill(17, 17, 108, 22, 0xB0A890);
    bubble.letters(20, 20, 6, 0xF6F7F7);
    EXPECT_TRUE(artgen::findTextLines(bubble.px, bubble.w, bubble.h).empty());
    // the same strokes on a dark back, with a light bar out of their reach, are a text
    Picture text(200, 60, 0x202020);
    text.fill(0, 0, 200, 8, 0xF6F7F7);
    text.letters(20, 20, 6, 0xF6F7F7);
    auto lines = artgen::findTextLines(text.px, text.w, text.h);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].back, 0x202020u);
}
