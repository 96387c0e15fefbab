/*
 * Checks the loading screen's layout as numbers: where the bar and intro picture go for different
 * screen shapes, how the title pieces line up, and how wide the bar's fill gets. Most cases call
 * the layout code directly; the title test first loads the intro resources and registers their
 * atlas, because it measures real display objects.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "IntroImage.h"
#include "Preloader.h"
#include "ProgressBar.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "td/Resources.h"

TEST(PreloaderTest, TheBarSits83UnitsAboveTheVisibleBottom) {
    struct Case {
        std::int32_t deltaH;
        float y;
    };
    // The bar moves down as deltaH goes negative: 941 - (-112) = 1053.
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
    // At scale 1 the picture starts at -128. A height of 1344 needs scale 1.05, which adds 38.4 to
    // the 768 width, half of it on each side (-19.2). The wide screen shows 768 + 2 * 25 = 818
    // units, and there the -128 is scaled as well.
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

TEST(PreloaderTest, TheTitlePiecesFormOneLineOverThePicture) {
    auto renderer = platform::Renderer::createHeadless(64, 64);
    td::Resources::clearAll();
    td::Resources::loadIntro(false);
    ASSERT_FALSE(td::Resources::intro.isEmpty());
    std::ostringstream xml;
    td::Resources::introxml->save(xml);
    auto layout = platform::AtlasLayout::parse(xml.str());
    // Stops the test here if parsing failed, since the layout is dereferenced next.
    ASSERT_TRUE(layout);
    td::Resources::assets->addTextureAtlas(
        "intro",
        platform::TextureAtlas::create(platform::Texture::fromBitmap(td::Resources::intro, 1), *layout));

    auto intro = std::make_shared<IntroImage>(false);
    ASSERT_EQ(intro->numChildren(), 7);  // the picture's four parts, then the three pieces
    struct Span {
        float left, right;
    };
    // The second piece's region runs a pixel over the picture's edge and is cut there: 254 long.
    const Span spans[] = {{116, 368}, {368, 622}, {621, 652}};
    // Children 0 to 3 are the picture's parts, so the title starts at index 4. The second piece
    // ends at 622 and the third starts at 621, a one-unit overlap that the expected spans include.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto b = intro->getChildAt(4 + i)->getBounds(intro.get());
        EXPECT_NEAR(b.x, spans[i].left, 1e-3);
        EXPECT_NEAR(b.right(), spans[i].right, 1e-3);
        EXPECT_NEAR(b.y, 218, 1e-3);
        EXPECT_NEAR(b.bottom(), 258, 1e-3);
    }
    EXPECT_EQ(std::make_shared<IntroImage>(true)->numChildren(), 4) << "no title pieces when it is shown";
    // The picture is released before the resources it was built from are cleared.
    intro.reset();
    td::Resources::clearAll();
}

TEST(PreloaderTest, ProgressBarFill) {
    ProgressBar bar;
    struct Case {
        double ratio;
        float width;
    };
    // The full width is 270, so 0.3 gives 81. Negative ratios stop at 0, but ratios above 1 are
    // not capped: 1.5 gives 405.
    for (const Case c : {Case{-0.1, 0}, Case{0, 0}, Case{0.3, 81}, Case{1, 270}, Case{1.5, 405}}) {
        bar.update(c.ratio);
        EXPECT_NEAR(bar.fillWidth(), c.width, 1e-3) << c.ratio;
    }
    bar.destroy();
    EXPECT_EQ(bar.numChildren(), 0);
    bar.update(0.5);  // harmless once destroyed
    // A live bar would report 135 here; after destroy() the width stays 0.
    EXPECT_EQ(bar.fillWidth(), 0.f);
}
