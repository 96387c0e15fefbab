#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Canvas.h"
#include "platform/display/GreyFilter.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/ThreeSliceImage.h"

using namespace platform;

namespace {

constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF,
                        BLACK = 0xFF000000;

// Channels of 0xAARRGGBB within a tolerance (blending rounds differently on some paths).
void expectPixel(const Bitmap& b, int x, int y, std::uint32_t argb, int tolerance = 2) {
    std::uint32_t got = b.pixel(x, y);
    for (int shift : {24, 16, 8, 0}) {
        int g = (got >> shift) & 0xFF, w = (argb >> shift) & 0xFF;
        EXPECT_LE(std::abs(g - w), tolerance)
            << "at (" << x << ", " << y << ") got " << std::hex << got << " want " << argb;
    }
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::createHeadless(64, 64);
        ASSERT_NE(renderer, nullptr);
        stage = Stage::create(64, 64);
    }
    Bitmap draw() {
        renderer->clear(0x000000);
        renderer->renderTree(*stage);
        return renderer->readPixels();
    }
    static std::shared_ptr<Texture> solid(int w, int h, std::uint32_t argb) {
        return Texture::fromBitmap(Bitmap(w, h, argb));
    }
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Stage> stage;
};

TEST_F(RenderFixture, AtlasRegionStoredRotatedShowsUpright) {
    // The picture, 4 x 2: red | green over blue | white. In the atlas it is stored turned a
    // quarter turn clockwise in the 2 x 4 region at (4, 0).
    auto logical = [](int lx, int ly) {
        if (ly == 0) return lx < 2 ? RED : GREEN;
        return lx < 2 ? BLUE : WHITE;
    };
    Bitmap atlas(8, 8, 0xFF808080);
    for (int ly = 0; ly < 2; ++ly)
        for (int lx = 0; lx < 4; ++lx) atlas.setPixel(4 + (2 - 1 - ly), lx, logical(lx, ly));
    auto region = Texture::region(Texture::fromBitmap(atlas), Rect(4, 0, 2, 4), true);
    EXPECT_FLOAT_EQ(region->width(), 4);
    EXPECT_FLOAT_EQ(region->height(), 2);

    // Upright and mirrored either way: each shows the picture's pixels where they belong.
    struct Mirror {
        float sx, sy;
    } mirrors[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const Mirror& m : mirrors) {
        stage->removeChildren();
        auto img = Image::create(region);
        img->setSmoothing(false);
        img->setPivot(2, 1);
        img->setPosition(8, 4);
        img->setScaleX(4 * m.sx);
        img->setScaleY(4 * m.sy);
        stage->addChild(img);
        Bitmap out = draw();
        for (int ly = 0; ly < 2; ++ly)
            for (int lx = 0; lx < 4; ++lx) {
                int shownX = m.sx > 0 ? lx : 3 - lx, shownY = m.sy > 0 ? ly : 1 - ly;
                SCOPED_TRACE(testing::Message()
                             << "mirror " << m.sx << "," << m.sy << " pixel " << lx << "," << ly);
                expectPixel(out, shownX * 4 + 2, shownY * 4 + 2, logical(lx, ly));
            }
        expectPixel(out, 17, 2, BLACK);  // nothing beyond the picture
    }
}

TEST_F(RenderFixture, TrimFramePlacesTheContentInsideTheFullSize) {
    // 2 x 2 of content that belongs at (3, 1) inside a 6 x 4 picture.
    auto t = Texture::region(solid(2, 2, GREEN), Rect(0, 0, 2, 2), false, Rect(-3, -1, 6, 4));
    EXPECT_FLOAT_EQ(t->width(), 6);
    auto img = Image::create(t);
    img->setSmoothing(false);
    img->setScale(4);
    stage->addChild(img);
    EXPECT_FLOAT_EQ(img->width(), 24);
    Bitmap out = draw();
    expectPixel(out, 2, 2, BLACK);
    expectPixel(out, 14, 6, GREEN);
    expectPixel(out, 22, 10, BLACK);
}

TEST_F(RenderFixture, TintAndAlphaMultiplyDownTheTree) {
    auto white = solid(4, 4, WHITE);
    auto tinted = Image::create(white);
    tinted->setColor(0xFF8000);
    stage->addChild(tinted);
    auto faded = Sprite::create();
    faded->setAlpha(0.5f);
    faded->setX(10);
    auto inner = Image::create(white);
    inner->setAlpha(0.5f);
    inner->setColor(0xFF0000);
    faded->addChild(inner);
    stage->addChild(faded);
    Bitmap out = draw();
    expectPixel(out, 1, 1, 0xFFFF8000);
    expectPixel(out, 11, 1, 0xFF400000, 3);  // a quarter of red over black
}

TEST_F(RenderFixture, NineSliceKeepsCornersAtTwoSizes) {
    // 6 x 6: a red frame two pixels thick around a green centre.
    Bitmap pic(6, 6, RED);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) pic.setPixel(x, y, GREEN);
    auto tex = Texture::fromBitmap(pic);
    auto wide = NineSliceImage::create(tex, Rect(2, 2, 2, 2));
    wide->setSmoothing(false);
    wide->setSize(30, 12);
    auto tall = NineSliceImage::create(tex, Rect(2, 2, 2, 2));
    tall->setSmoothing(false);
    tall->setSize(10, 40);
    tall->setPosition(40, 0);
    stage->addChild(wide);
    stage->addChild(tall);
    EXPECT_FLOAT_EQ(wide->width(), 30);
    EXPECT_FLOAT_EQ(tall->height(), 40);
    Bitmap out = draw();
    // wide: the frame stays two pixels thick, the centre fills the rest.
    expectPixel(out, 1, 1, RED);
    expectPixel(out, 15, 0, RED);
    expectPixel(out, 15, 6, GREEN);
    expectPixel(out, 3, 6, GREEN);
    expectPixel(out, 27, 6, GREEN);
    expectPixel(out, 29, 11, RED);
    expectPixel(out, 31, 6, BLACK);
    // tall
    expectPixel(out, 45, 20, GREEN);
    expectPixel(out, 40, 20, RED);
    expectPixel(out, 45, 39, RED);
    expectPixel(out, 45, 41, BLACK);
}

TEST_F(RenderFixture, NineSliceSmallerThanItsCornersShrinksThem) {
    auto tex = solid(6, 6, RED);
    auto tiny = NineSliceImage::create(tex, Rect(2, 2, 2, 2));
    tiny->setSize(2, 2);
    stage->addChild(tiny);
    Bitmap out = draw();
    expectPixel(out, 0, 0, RED);
    expectPixel(out, 3, 3, BLACK);
}

TEST_F(RenderFixture, ThreeSliceStretchesOnlyTheMiddle) {
    // 6 x 2: red 2 | green 2 | blue 2.
    Bitmap pic(6, 2, GREEN);
    for (int y = 0; y < 2; ++y) {
        pic.setPixel(0, y, RED);
        pic.setPixel(1, y, RED);
        pic.setPixel(4, y, BLUE);
        pic.setPixel(5, y, BLUE);
    }
    auto bar = ThreeSliceImage::create(Texture::fromBitmap(pic), 2, 2);
    bar->setSmoothing(false);
    bar->setSize(40, 4);  // height doubles, so the ends become 4 wide
    stage->addChild(bar);
    Bitmap out = draw();
    expectPixel(out, 2, 2, RED);
    expectPixel(out, 5, 2, GREEN);
    expectPixel(out, 34, 2, GREEN);
    expectPixel(out, 37, 2, BLUE);
    expectPixel(out, 41, 2, BLACK);
}

// Stretched frames drawn at the game's fractional scales: an even grey picture, packed in an
// atlas beside a red picture, must come out even grey inside, with no line where its pieces meet.
TEST_F(RenderFixture, StretchedSlicesDrawWithoutSeamsAtFractionalScales) {
    constexpr std::uint32_t GREY = 0xFF808080;
    Bitmap atlas(16, 8, RED);
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) atlas.setPixel(x, y, GREY);
    auto sheet = Texture::fromBitmap(atlas);
    auto picture = Texture::region(sheet, Rect(1, 1, 6, 6));
    for (float scale : {0.75f, 1.875f})
        for (bool smooth : {false, true}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << (smooth ? " smooth" : " sharp"));
            stage->removeChildren();
            auto holder = Sprite::create();
            holder->setScale(scale);
            holder->setPosition(1.3f, 0.7f);
            stage->addChild(holder);
            auto nine = NineSliceImage::create(picture, Rect(2, 2, 1, 1));
            nine->setSmoothing(smooth);
            nine->setSize(41.1f / scale, 35.9f / scale);
            nine->setPosition(0.45f, 0.35f);
            holder->addChild(nine);
            auto three = ThreeSliceImage::create(picture, 2, 1);
            three->setSmoothing(smooth);
            three->setSize(41.7f / scale, 11.3f / scale);
            three->setPosition(0.6f, 40.4f / scale);
            holder->addChild(three);
            Bitmap out = draw();
            for (const auto& piece : std::vector<std::shared_ptr<Image>>{nine, three}) {
                Rect b = piece->getBounds(stage.get());
                int x0 = static_cast<int>(std::ceil(b.x)) + 1,
                    x1 = static_cast<int>(std::floor(b.right())) - 1;
                int y0 = static_cast<int>(std::ceil(b.y)) + 1,
                    y1 = static_cast<int>(std::floor(b.bottom())) - 1;
                ASSERT_GT(x1 - x0, 10);
                int faults = 0;
                for (int y = y0; y < y1 && faults < 3; ++y)
                    for (int x = x0; x < x1 && faults < 3; ++x) {
                        std::uint32_t got = out.pixel(x, y);
                        if (got != GREY) {
                            ++faults;
                            ADD_FAILURE() << "at (" << x << ", " << y << ") got " << std::hex << got;
                        }
                    }
            }
        }
}

TEST_F(RenderFixture, ClippedContainerDrawsOnlyInsideItsRectangle) {
    auto scroll = Sprite::create();
    scroll->setPosition(20, 20);
    scroll->setScale(2);
    scroll->setClipRect(Rect(0, 0, 5, 5));  // 10 x 10 pixels on the stage
    auto content = Quad::create(20, 20, 0x00FF00);
    content->setPosition(-2, -2);
    scroll->addChild(content);
    stage->addChild(scroll);
    auto after = Quad::create(4, 4, 0xFF0000);  // drawn after the clip is lifted
    after->setPosition(50, 50);
    stage->addChild(after);
    Bitmap out = draw();
    expectPixel(out, 19, 25, BLACK);
    expectPixel(out, 20, 20, GREEN);
    expectPixel(out, 29, 29, GREEN);
    expectPixel(out, 30, 25, BLACK);
    expectPixel(out, 25, 40, BLACK);
    expectPixel(out, 51, 51, RED);

    scroll->setClipRect(Rect(0, 0, 0, 0));  // nothing at all
    out = draw();
    expectPixel(out, 25, 25, BLACK);
    expectPixel(out, 51, 51, RED);
}

TEST_F(RenderFixture, GreyFilterGreysPicturesAndColoursBelowIt) {
    Bitmap pic(4, 4, RED);
    pic.setPixel(0, 0, 0x80FFFFFF);  // half-transparent white keeps its alpha
    auto tex = Texture::fromBitmap(pic);
    auto group = Sprite::create();
    auto img = Image::create(tex);
    img->setScale(2);
    img->setSmoothing(false);
    group->addChild(img);
    auto quad = Quad::create(4, 4, 0x00FF00);
    quad->setX(20);
    group->addChild(quad);
    auto plain = Image::create(tex);
    plain->setX(40);
    stage->addChild(group);
    stage->addChild(plain);
    group->setFilter(GreyFilter::create());
    Bitmap out = draw();
    expectPixel(out, 5, 5, 0xFF4C4C4C);   // 0.299 of red
    expectPixel(out, 0, 0, 0xFF808080);   // white at half alpha over black
    expectPixel(out, 21, 1, 0xFF969696);  // 0.587 of green
    expectPixel(out, 41, 1, RED);         // outside the filter
    // The grey copy is made once and kept with the texture.
    auto cached = tex->cachedVariant(-1000);
    ASSERT_NE(cached, nullptr);
    draw();
    EXPECT_EQ(tex->cachedVariant(-1000), cached);
    // Filter off: colours again.
    group->setFilter(nullptr);
    out = draw();
    expectPixel(out, 5, 5, RED);
}

TEST_F(RenderFixture, GreyCopyOfAnAtlasRegionCoversOnlyThatRegionUpright) {
    Bitmap atlas(4, 4, BLUE);
    atlas.setPixel(2, 0, RED);  // region (2, 0, 2, 1) stored rotated: picture 1 x 2, red on top
    atlas.setPixel(3, 0, RED);
    auto region = Texture::region(Texture::fromBitmap(atlas), Rect(2, 0, 1, 2), true);
    GreyFilter filter;
    auto grey = filter.apply(*region);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->nativeWidth(), 2);
    EXPECT_EQ(grey->nativeHeight(), 1);
    Bitmap pixels = grey->readPixels();
    expectPixel(pixels, 0, 0, 0xFF4C4C4C);  // red from the region
    expectPixel(pixels, 1, 0, 0xFF1D1D1D);  // blue from the region
}

TEST_F(RenderFixture, OneDrawCallPerRunOfTextureAndBlendMode) {
    auto a = solid(2, 2, RED), b = solid(2, 2, GREEN);
    struct Case {
        const char* name;
        std::vector<char> sequence;  // a, b: images; q: quad; +: image of a drawn additively
        int calls;
    } cases[] = {
        {"one texture", {'a', 'a', 'a', 'a'}, 1},  {"alternating", {'a', 'b', 'a', 'b'}, 4},
        {"runs", {'a', 'a', 'b', 'b', 'a'}, 3},    {"quads share one batch", {'q', 'q', 'q'}, 1},
        {"quad breaks a run", {'a', 'q', 'a'}, 3}, {"blend mode breaks a run", {'a', '+', 'a'}, 3},
    };
    for (const Case& c : cases) {
        stage->removeChildren();
        for (char k : c.sequence) {
            std::shared_ptr<DisplayObject> o;
            if (k == 'q') {
                o = Quad::create(2, 2);
            } else {
                auto img = Image::create(k == 'b' ? b : a);
                if (k == '+') img->setBlendMode(BlendMode::Add);
                o = img;
            }
            stage->addChild(o);
        }
        renderer->resetDrawCalls();
        renderer->renderTree(*stage);
        EXPECT_EQ(renderer->drawCalls(), c.calls) << c.name;
    }
}

TEST_F(RenderFixture, InvisibleAndTransparentObjectsAreSkipped) {
    auto q = Quad::create(4, 4, 0xFF0000);
    stage->addChild(q);
    q->setVisible(false);
    renderer->resetDrawCalls();
    Bitmap out = draw();
    EXPECT_EQ(renderer->drawCalls(), 0);
    expectPixel(out, 1, 1, BLACK);
    q->setVisible(true);
    q->setAlpha(0);
    renderer->resetDrawCalls();
    draw();
    EXPECT_EQ(renderer->drawCalls(), 0);
}

// A crowd: a layer of many small containers (far more than the drawing walk reads ahead), each
// with a few pixels of its own colours, some hidden, some of their children hidden. Every shown
// pixel draws where its container now stands, over those before it; after the containers move
// and the hidden ones show again, each draws at its new place and nothing stays at the old.
TEST_F(RenderFixture, ACrowdOfContainersDrawsWhereEachNowStandsAndHiddenOnesShowAtTheirNewPlace) {
    constexpr int COUNT = 100;
    auto layer = Sprite::create();
    stage->addChild(layer);
    std::vector<std::shared_ptr<Sprite>> crowd;
    std::vector<std::shared_ptr<Quad>> hiddenKids;
    auto colourOf = [](int i, int k) {
        return static_cast<std::uint32_t>(0x101010 + i * 0x020100 + k * 0x40);
    };
    for (int i = 0; i < COUNT; ++i) {
        auto one = Sprite::create();
        // Three one-pixel quads side by side; the fourth lies over the first and draws on top.
        for (int k = 0; k < 3; ++k)
            one->addChild(Quad::create(1, 1, colourOf(i, k)))->setX(static_cast<float>(k));
        auto top = Quad::create(1, 1, 0xFFFFFF);
        one->addChild(top);
        if (i % 7 == 3) {
            top->setVisible(false);
            hiddenKids.push_back(top);
        }
        one->setPosition(static_cast<float>((i % 10) * 6), static_cast<float>((i / 10) * 6));
        if (i % 5 == 2) one->setVisible(false);
        crowd.push_back(one);
        layer->addChild(one);
    }
    auto check = [&](const Bitmap& out, int dx, int dy, const char* when) {
        for (int i = 0; i < COUNT; ++i) {
            const int x = (i % 10) * 6 + dx, y = (i / 10) * 6 + dy;
            const bool shown = crowd[i]->visible();
            const bool topShown = crowd[i]->getChildAt(3)->visible();
            SCOPED_TRACE(::testing::Message() << when << ", container " << i);
            expectPixel(out, x, y, !shown ? BLACK : 0xFF000000 | (topShown ? 0xFFFFFF : colourOf(i, 0)), 0);
            expectPixel(out, x + 1, y, shown ? 0xFF000000 | colourOf(i, 1) : BLACK, 0);
            expectPixel(out, x + 2, y, shown ? 0xFF000000 | colourOf(i, 2) : BLACK, 0);
            expectPixel(out, x + 3, y, BLACK, 0);
            expectPixel(out, x, y + 1, BLACK, 0);
        }
    };
    check(draw(), 0, 0, "first frame");
    // The whole crowd moves while some are hidden; then the hidden ones show.
    layer->setPosition(1, 2);
    check(draw(), 1, 2, "moved");
    for (auto& one : crowd) one->setVisible(true);
    for (auto& kid : hiddenKids) kid->setVisible(true);
    check(draw(), 1, 2, "shown again");
    // Each container on its own moves one pixel down: the layer's and its own place add up.
    for (auto& one : crowd) one->setY(one->y() + 1);
    check(draw(), 1, 3, "each moved");
}

TEST_F(RenderFixture, RenderTextureHoldsASubtreeDrawnAtScale) {
    auto holder = Sprite::create();
    auto q = Quad::create(4, 4, 0x0000FF);
    q->setPosition(2, 0);
    holder->addChild(q);
    auto rt = RenderTexture::create(8, 4, 2);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->nativeWidth(), 16);
    rt->draw(*holder);
    Bitmap inside = rt->readPixels();
    ASSERT_EQ(inside.width(), 16);
    expectPixel(inside, 2, 2, 0);  // transparent where nothing was drawn
    expectPixel(inside, 6, 2, BLUE);
    expectPixel(inside, 11, 7, BLUE);
    expectPixel(inside, 13, 2, 0);

    auto shown = Image::create(rt);
    EXPECT_FLOAT_EQ(shown->width(), 8);  // in points
    shown->setSmoothing(false);
    stage->addChild(shown);
    Bitmap out = draw();
    expectPixel(out, 3, 1, BLUE);
    expectPixel(out, 0, 1, BLACK);

    // A grey copy follows the texture when it is drawn into again.
    shown->setFilter(GreyFilter::create());
    expectPixel(draw(), 3, 1, 0xFF1D1D1D);
    rt->clear(0xFF0000, 1.0f);
    expectPixel(draw(), 3, 1, 0xFF4C4C4C);
}

TEST_F(RenderFixture, WithTheScreenNotDrawnFramesAreCountedAndPixelsDrawnWhenRead) {
    auto q = Quad::create(4, 4, 0x00FF00);
    stage->addChild(q);
    expectPixel(draw(), 1, 1, GREEN);
    int redraws = 0;
    renderer->setScreenDrawn(false, [&] {
        ++redraws;
        renderer->clear(0x000000);
        renderer->renderTree(*stage);
    });
    // A frame is batched and counted as ever, but neither the clear nor the quad reach the screen.
    q->setColor(0xFF0000);
    renderer->resetDrawCalls();
    renderer->clear(0x0000FF);
    renderer->renderTree(*stage);
    EXPECT_EQ(renderer->drawCalls(), 1);
    EXPECT_EQ(redraws, 0);
    // Reading the screen draws the scene as it stands.
    q->setColor(0xFFFFFF);
    Bitmap read = renderer->readPixels();
    EXPECT_EQ(redraws, 1);
    expectPixel(read, 1, 1, WHITE);
    expectPixel(read, 8, 8, BLACK);
    EXPECT_FALSE(renderer->screenDrawn());
    // A render texture is drawn into all the same.
    auto rt = RenderTexture::create(4, 4, 1);
    ASSERT_NE(rt, nullptr);
    rt->draw(*q);
    expectPixel(rt->readPixels(), 1, 1, WHITE);
    EXPECT_EQ(redraws, 1);

    renderer->setScreenDrawn(true);
    q->setColor(0x0000FF);
    expectPixel(draw(), 1, 1, BLUE);
    EXPECT_EQ(redraws, 1);
}

TEST_F(RenderFixture, DisposedTextureDrawsNothingAndRegionsFollow) {
    auto tex = solid(4, 4, RED);
    auto part = Texture::region(tex, Rect(0, 0, 2, 2));
    auto img = Image::create(tex);
    auto partImg = Image::create(part);
    partImg->setX(10);
    stage->addChild(img);
    stage->addChild(partImg);
    tex->dispose();
    EXPECT_TRUE(part->isDisposed());
    renderer->resetDrawCalls();
    Bitmap out = draw();
    EXPECT_EQ(renderer->drawCalls(), 0);
    expectPixel(out, 1, 1, BLACK);
    tex->dispose();  // twice is harmless
}

TEST(Renderer, TexturesOutlivingTheirRendererAreSafe) {
    auto r = Renderer::createHeadless(8, 8);
    auto tex = Texture::fromBitmap(Bitmap(2, 2, RED));
    ASSERT_NE(tex, nullptr);
    r.reset();
    EXPECT_TRUE(tex->isDisposed());
    EXPECT_EQ(Renderer::current(), nullptr);
    tex->dispose();
    EXPECT_EQ(Texture::fromBitmap(Bitmap(2, 2, RED)), nullptr);  // no renderer: no texture
}

TEST_F(RenderFixture, CanvasShapesDrawAndTakeTouchesOnlyWhereDrawn) {
    auto c = Canvas::create();
    c->beginFill(0xFF0000);
    c->drawRectangle(0, 0, 10, 10);
    c->beginFill(0x00FF00);
    c->drawCircle(30, 10, 8);
    c->beginFill(0x0000FF, 0.5f);
    c->drawPolygon({{0, 20}, {20, 20}, {20, 40}, {10, 30}, {0, 40}});  // concave: notch at the bottom
    c->beginFill(0xFFFFFF);
    c->drawLine(40, 30, 60, 30, 2);
    stage->addChild(c);
    Bitmap out = draw();
    expectPixel(out, 5, 5, RED);
    expectPixel(out, 30, 10, GREEN);
    expectPixel(out, 23, 3, BLACK);  // inside the circle's box, outside the circle
    expectPixel(out, 5, 25, 0xFF000080, 3);
    expectPixel(out, 10, 37, BLACK);  // in the notch
    expectPixel(out, 50, 30, WHITE);
    EXPECT_EQ(c->hitTest({30, 10}), c.get());
    EXPECT_EQ(c->hitTest({23, 3}), nullptr);
    EXPECT_EQ(c->hitTest({10, 37}), nullptr);
    Rect b = c->getBounds(c.get());
    EXPECT_FLOAT_EQ(b.right(), 60);
    c->clear();
    EXPECT_EQ(c->hitTest({5, 5}), nullptr);
}

TEST_F(RenderFixture, CanvasCirclesOfAnySizeStayRound) {
    // Halfway between two corners of a 12-sided outline a point at 0.98 of the radius lies
    // outside it; with the finest outline it lies inside.
    for (float radius : {100.f, 1e6f, 1e12f, 1e18f}) {
        SCOPED_TRACE(radius);
        auto c = Canvas::create();
        c->drawCircle(0, 0, radius);
        const float d = 0.98f * radius * std::cos(std::numbers::pi_v<float> / 4);
        EXPECT_EQ(c->hitTest({d, d}), c.get());
    }
}

class FileFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Each test runs in its own process under ctest, often side by side: the process id
        // and the test's name keep their folders apart (an address alone can repeat).
        dir = std::filesystem::temp_directory_path() /
              ("qv_display_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(FileFixture, BackBufferSavedAsPngAndJpegAndLoadedAgain) {
    auto q = Quad::create(32, 64, 0xFF0000);
    stage->addChild(q);
    Bitmap frame = draw();
    ASSERT_EQ(frame.width(), 64);
    ASSERT_EQ(frame.height(), 64);

    std::string png = (dir / "shot.png").string();
    ASSERT_TRUE(frame.savePng(png));
    Bitmap again = Bitmap::load(png);
    ASSERT_EQ(again.width(), 64);
    EXPECT_EQ(again.rgba(), frame.rgba());

    std::string jpg = (dir / "shot.jpg").string();
    ASSERT_TRUE(frame.saveJpeg(jpg, 90));
    Bitmap lossy = Bitmap::load(jpg);
    ASSERT_EQ(lossy.height(), 64);
    expectPixel(lossy, 10, 32, RED, 12);
    expectPixel(lossy, 50, 32, BLACK, 12);
    // A lower quality gives a smaller file.
    std::string low = (dir / "low.jpg").string();
    ASSERT_TRUE(frame.saveJpeg(low, 5));
    EXPECT_LT(std::filesystem::file_size(low), std::filesystem::file_size(jpg));

    std::string error;
    EXPECT_FALSE(frame.savePng((dir / "missing" / "x.png").string(), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileFixture, TexturesFromFilesIncludingCompressedStandIns) {
    Bitmap pic(3, 2, GREEN);
    ASSERT_TRUE(pic.savePng((dir / "p.png").string()));
    std::filesystem::copy_file(dir / "p.png", dir / "p.atf");
    for (const char* name : {"p.png", "p.atf"}) {
        std::string error;
        auto t = Texture::fromFile((dir / name).string(), &error);
        ASSERT_NE(t, nullptr) << name << ": " << error;
        EXPECT_FLOAT_EQ(t->width(), 3);
        EXPECT_FLOAT_EQ(t->height(), 2);
    }
    std::string error;
    EXPECT_EQ(Texture::fromFile((dir / "none.png").string(), &error), nullptr);
    EXPECT_FALSE(error.empty());
    std::ofstream((dir / "junk.png").string()) << "not a picture";
    EXPECT_EQ(Texture::fromFile((dir / "junk.png").string(), &error), nullptr);
}

}  // namespace
