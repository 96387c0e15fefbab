#include <gtest/gtest.h>

#include "IntroImage.h"
#include "Preloader.h"
#include "ProgressBar.h"

TEST(PreloaderTest, TheBarSits83UnitsAboveTheVisibleBottom) {
    struct Case {
        std::int32_t deltaH;
        float y;
    };
    for (const Case c : {Case{0, 941}, Case{-112, 1053}, Case{-160, 1101}})
        EXPECT_FLOAT_EQ(Preloader::barY(c.deltaH), c.y) << c.deltaH;
    EXPECT_FLOAT_EQ(Preloader::BAR_X, 249);
}

TEST(PreloaderTest, IntroPicturePlacement) {
    struct Case {
        const char* screen;
        std::uint32_t height;
        std::int32_t xOffset;
        float scale, x, y;
    };
    const Case cases[] = {
        {"normal", 1024, 96, 1, 0, -128},
        {"tall", 1248, 96, 1, 0, -128},
        {"taller than the picture", 1344, 96, 1.05f, -19.2f, -160},
        {"wide", 1024, -25, 818.f / 768.f, -25, -128 * 818.f / 768.f},
    };
    for (const Case& c : cases) {
        const auto p = IntroImage::placement(c.height, c.xOffset);
        EXPECT_NEAR(p.scale, c.scale, 1e-5) << c.screen;
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.screen;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.screen;
    }
}

TEST(PreloaderTest, ProgressBarFill) {
    ProgressBar bar;
    struct Case {
        double ratio;
        float width;
    };
    for (const Case c : {Case{-0.1, 0}, Case{0, 0}, Case{0.3, 81}, Case{1, 270}, Case{1.5, 405}}) {
        bar.update(c.ratio);
        EXPECT_NEAR(bar.fillWidth(), c.width, 1e-3) << c.ratio;
    }
    bar.destroy();
    EXPECT_EQ(bar.numChildren(), 0);
    bar.update(0.5);  // harmless once destroyed
    EXPECT_EQ(bar.fillWidth(), 0.f);
}
