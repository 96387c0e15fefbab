// Regions of atlas pictures are drawn from copies on the renderer's shared pages. Each scene is
// drawn with paging off and on: the pixels must be the same, the draw calls no more.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SceneDrawing.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GreyFilter.h"
#include "platform/display/Image.h"
#include "platform/display/PagePacker.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr float QUARTER_TURN = 1.5707964f;

// A texture's content and a pixel of what lies around it, at a pixel a point.
class Overreach : public DisplayObject {
public:
    explicit Overreach(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}
    Rect getBounds(const DisplayObject* space) const override {
        return getTransformationMatrix(space).transformBounds(
            {0, 0, texture_->width() + 2, texture_->height() + 2});
    }
    void render(Renderer& renderer, const RenderState& state) override {
        const float w = texture_->width(), h = texture_->height();
        const Point positions[4] = {{0, 0}, {w + 2, 0}, {0, h + 2}, {w + 2, h + 2}};
        const Point texCoords[4] = {{-1, -1}, {w + 1, -1}, {-1, h + 1}, {w + 1, h + 1}};
        renderer.addQuad(texture_.get(), positions, texCoords, 0xFFFFFF, 1.0f, state, false);
    }

private:
    std::shared_ptr<Texture> texture_;
};

class PageCacheFixture : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::createHeadless(160, 160);
        ASSERT_NE(renderer, nullptr);
        stage = Stage::create(160, 160);
        atlasA = Texture::fromBitmap(pattern(64, 64, 1));
        atlasB = Texture::fromBitmap(pattern(64, 64, 2));
        ASSERT_TRUE(atlasA && atlasB);
    }
    Drawn draw(bool paging) {
        renderer->setPaging(paging);
        return drawAgain();
    }
    Drawn drawAgain() { return drawScene(*renderer, *stage); }
    // Draws the stage with paging off, then on; returns the draw calls of both.
    std::pair<int, int> expectSamePicture(const std::string& name) {
        Drawn off = draw(false);
        int copies = renderer->pageCopies();
        Drawn on = draw(true);
        EXPECT_GT(renderer->pageCopies(), copies) << name << ": nothing was drawn from a page";
        EXPECT_EQ(differingPixels(name, off.pixels, on.pixels), 0) << name;
        // Drawn again from the copies already made.
        copies = renderer->pageCopies();
        Drawn again = drawAgain();
        EXPECT_EQ(renderer->pageCopies(), copies) << name;
        EXPECT_EQ(differingPixels(name + ", again", off.pixels, again.pixels), 0) << name;
        return {off.calls, on.calls};
    }
    std::shared_ptr<Image> place(std::shared_ptr<Texture> texture, float x, float y) {
        auto image = Image::create(std::move(texture));
        image->setPosition(x, y);
        stage->addChild(image);
        return image;
    }
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Texture> atlasA, atlasB;
};

TEST(PagePacker, PlacesNeverOverlapAndStayOnThePage) {
    PagePacker packer(256);
    std::mt19937 draws(11);
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    int area = 0, refused = 0;
    while (refused < 200) {
        const int w = 1 + static_cast<int>(draws() % 40), h = 1 + static_cast<int>(draws() % 40);
        auto at = packer.place(w, h);
        if (!at) {
            ++refused;
            continue;
        }
        ASSERT_TRUE(at->x >= 0 && at->y >= 0 && at->x + w <= 256 && at->y + h <= 256);
        for (const Placed& o : placed)
            ASSERT_FALSE(at->x < o.x + o.w && o.x < at->x + w && at->y < o.y + o.h && o.y < at->y + h);
        placed.push_back({at->x, at->y, w, h});
        area += w * h;
    }
    EXPECT_GT(area, 256 * 256 * 3 / 4);  // the page fills up well
    EXPECT_FALSE(packer.place(257, 1));
    packer.clear();
    EXPECT_TRUE(packer.place(256, 256));
}

TEST(PagePacker, AWidenedPageKeepsItsPlacesAndFreesTheNewColumns) {
    PagePacker packer(256, 64);
    ASSERT_EQ(packer.place(64, 10)->x, 0);
    EXPECT_FALSE(packer.place(100, 10));  // wider than the page as it is
    auto found = packer.find(100, 10, 256);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->x, 64);
    EXPECT_EQ(found->y, 0);
    packer.widen(256);
    auto placed = packer.place(100, 10);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->x, found->x);
    EXPECT_EQ(placed->y, found->y);
    EXPECT_EQ(packer.place(64, 5)->x, 164);  // beside the second, in what is still free
    packer.widen(1000);
    EXPECT_EQ(packer.width(), 256);
}

TEST_F(PageCacheFixture, AtlasesMixedInDepthOrderDrawTheSameInOneCall) {
    // Eight pictures, each overlapping the one before, from the two atlases in turn: every
    // change of atlas breaks the batch when each is drawn from its own.
    const Rect rects[] = {{0, 0, 16, 12}, {20, 4, 12, 18}, {3, 30, 22, 10}, {40, 40, 20, 20}};
    for (int i = 0; i < 8; ++i) {
        auto image =
            place(Texture::region(i % 2 ? atlasB : atlasA, rects[i / 2]), 10.0f + i * 8, 8.0f + i * 6);
        if (i == 5) image->setAlpha(0.5f);
    }
    auto [off, on] = expectSamePicture("depth order");
    EXPECT_EQ(off, 8);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(renderer->pageCount(), 1);
}

TEST_F(PageCacheFixture, PlacesTakenWithoutSubmittingAreNeverDrawnFrom) {
    // Without submitting, places are taken and calls counted but no pixels copied.
    place(Texture::region(atlasA, {0, 0, 20, 20}), 10, 10);
    place(Texture::region(atlasB, {0, 0, 20, 20}), 20, 20);
    const Bitmap expected = draw(false).pixels;
    renderer->setPaging(true);
    renderer->setSubmitting(false);
    renderer->resetDrawCalls();
    renderer->renderTree(*stage);
    EXPECT_EQ(renderer->drawCalls(), 1);
    EXPECT_EQ(renderer->pageCount(), 1);
    renderer->setSubmitting(true);
    Drawn drawn = drawAgain();
    EXPECT_EQ(drawn.calls, 1);
    EXPECT_EQ(differingPixels("submitting again", expected, drawn.pixels), 0);
}

TEST_F(PageCacheFixture, RegionsComeOutOfThePageAsFromTheirAtlas) {
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        std::optional<Rect> frame;
        float scale, turn;
        bool smoothing, grey;
    } cases[] = {
        {"upright", {5, 7, 19, 13}, false, std::nullopt, 1, 0, true, false},
        {"stored turned", {30, 2, 11, 23}, true, std::nullopt, 1, 0, true, false},
        {"trimmed", {2, 40, 17, 9}, false, Rect(-3, -5, 25, 20), 1, 0, true, false},
        {"stored turned and trimmed", {44, 30, 9, 21}, true, Rect(-2, -1, 26, 14), 1, 0, true, false},
        {"enlarged, smoothed", {8, 8, 10, 10}, false, std::nullopt, 2.5f, 0, true, false},
        {"enlarged, unsmoothed", {8, 8, 10, 10}, false, std::nullopt, 3, 0, false, false},
        {"turned a quarter on screen",
         {30, 2, 11, 23},
         true,
         Rect(-1, -1, 26, 13),
         2,
         QUARTER_TURN,
         false,
         false},
        {"grey", {5, 7, 19, 13}, true, std::nullopt, 1, 0, true, true},
    };
    for (const Case& c : cases) {
        stage->removeChildren();
        // A neighbour from the other atlas on each side, so that the picture is drawn mid-batch.
        place(Texture::region(atlasB, {0, 0, 8, 8}), 0, 0);
        auto image = place(Texture::region(atlasA, c.rect, c.rotated, c.frame), 40, 40);
        image->setScale(c.scale);
        image->setRotation(c.turn);
        image->setSmoothing(c.smoothing);
        if (c.grey) image->setFilter(GreyFilter::create());
        place(Texture::region(atlasB, {8, 8, 8, 8}), 44, 44);
        expectSamePicture(c.name);
    }
}

TEST_F(PageCacheFixture, WhatARegionTakesInFromAroundItIsTheSameAsInItsAtlas) {
    // Smoothing reads a little past a region's edges: where pieces of one picture lie side by
    // side in their atlas (as a map's background does) that is the piece next to it, and past
    // the atlas's own edge it is the edge pixel again. A drawable reaching a pixel past the
    // region's edges shows what lies there.
    for (Rect cut : {Rect(20, 20, 10, 8), Rect(0, 0, 10, 8), Rect(54, 56, 10, 8)}) {
        const std::string name =
            "region at " + std::to_string(int(cut.x)) + ", " + std::to_string(int(cut.y));
        stage->removeChildren();
        auto overreach = std::make_shared<Overreach>(Texture::region(atlasA, cut));
        overreach->setPosition(40, 30);
        stage->addChild(overreach);
        if (cut.x > 0 && cut.right() < 64) {
            expectSamePicture(name);
            continue;
        }
        // At the atlas's edge: the ring repeats the region's edge pixels.
        renderer->setPaging(true);
        const Bitmap b = drawAgain().pixels;
        const int l = 40, t = 30, r = l + int(cut.width) + 1, bottom = t + int(cut.height) + 1;
        const int ringY = cut.y == 0 ? t : bottom, edgeY = cut.y == 0 ? t + 1 : bottom - 1;
        const int ringX = cut.x == 0 ? l : r, edgeX = cut.x == 0 ? l + 1 : r - 1;
        for (int x = l; x <= r; ++x)
            EXPECT_EQ(b.pixel(x, ringY), b.pixel(x, edgeY)) << name << ", row, at " << x;
        for (int y = t; y <= bottom; ++y)
            EXPECT_EQ(b.pixel(ringX, y), b.pixel(edgeX, y)) << name << ", column, at " << y;
    }
}

TEST_F(PageCacheFixture, ADisposedPictureDrawsNothing) {
    for (bool atlasGoes : {false, true}) {
        SCOPED_TRACE(atlasGoes ? "atlas disposed" : "region disposed");
        stage->removeChildren();
        auto atlas = Texture::fromBitmap(pattern(32, 32, 3));
        auto region = Texture::region(atlas, {4, 4, 20, 20});
        const Bitmap empty = draw(true).pixels;
        place(region, 30, 30);
        drawAgain();  // copied onto the page
        if (atlasGoes)
            atlas->dispose();
        else
            region->dispose();
        Drawn after = drawAgain();
        EXPECT_EQ(after.calls, 0);
        EXPECT_EQ(differingPixels("disposed", empty, after.pixels), 0);
    }
}

TEST_F(PageCacheFixture, FullPagesFallBackForAFrameThenStartOver) {
    // Pictures of the largest size paged, a page's first step: 64 fit on a page, 128 on the two
    // pages there are.
    constexpr int PER_SET = 128;
    auto big = Texture::fromBitmap(pattern(600, 600, 4));
    ASSERT_NE(big, nullptr);
    auto layOut = [&](int first) {
        stage->removeChildren();
        for (int i = 0; i < PER_SET; ++i) {
            auto image = place(Texture::region(big, {float(i % 50), float(i / 50), 500, 500}),
                               float(i % 16) * 10, float(i / 16) * 10 + float(first) * 5);
            image->setScale(0.015f);
            image->setSmoothing(false);
        }
    };
    layOut(1);
    const Bitmap secondExpected = draw(false).pixels;
    layOut(0);
    const Bitmap firstExpected = draw(false).pixels;
    renderer->setPaging(true);
    // The pages grow as the pictures come, each growth sending what was collected before it.
    Drawn first = drawAgain();
    EXPECT_EQ(renderer->pageCount(), 2);
    EXPECT_EQ(differingPixels("first set", firstExpected, first.pixels), 0);
    Drawn steady = drawAgain();
    EXPECT_EQ(steady.calls, 2);  // a call a page
    EXPECT_EQ(differingPixels("first set, again", firstExpected, steady.pixels), 0);

    // A second set finds no room: drawn from the atlas this frame, paged from the next.
    layOut(1);
    Drawn full = drawAgain();
    EXPECT_EQ(full.calls, 1);
    EXPECT_EQ(differingPixels("second set, pages full", secondExpected, full.pixels), 0);
    Drawn over = drawAgain();
    EXPECT_EQ(over.calls, 2);
    EXPECT_EQ(differingPixels("second set, started over", secondExpected, over.pixels), 0);
    EXPECT_EQ(renderer->pageCount(), 2);
}

TEST_F(PageCacheFixture, APageHoldsTheRowsItsCopiesNeedAndGrowsKeepingThem) {
    // A small picture takes the first step of a page, an eighth of its columns and rows.
    auto small = place(Texture::region(atlasA, {4, 4, 24, 20}), 10, 10);
    Bitmap expected = draw(false).pixels;
    renderer->setPaging(true);
    Drawn one = drawAgain();
    ASSERT_EQ(renderer->pageCount(), 1);
    const std::int64_t step = renderer->pageBytes();
    EXPECT_GT(step, 0);
    EXPECT_EQ(differingPixels("small", expected, one.pixels), 0);

    // A tall one goes below it: the page grows to the steps that hold it, no further, and the
    // small copy made before still draws from where it was put.
    auto tallAtlas = Texture::fromBitmap(pattern(40, 900, 3));
    ASSERT_NE(tallAtlas, nullptr);
    auto tall = place(Texture::region(tallAtlas, {0, 0, 40, 900}), 60, 10);
    tall->setScale(0.15f);
    const int copies = renderer->pageCopies();
    expected = draw(false).pixels;
    renderer->setPaging(true);
    Drawn grown = drawAgain();
    EXPECT_GT(renderer->pageCopies(), copies);
    EXPECT_EQ(renderer->pageBytes(), 2 * step);
    EXPECT_EQ(differingPixels("grown", expected, grown.pixels), 0);
    const int after = renderer->pageCopies();
    Drawn again = drawAgain();
    EXPECT_EQ(renderer->pageCopies(), after);
    EXPECT_EQ(again.calls, 1);
    EXPECT_EQ(differingPixels("grown, again", expected, again.pixels), 0);

    // One wider than the page goes beside them: the page doubles its columns, not its rows.
    auto wideAtlas = Texture::fromBitmap(pattern(600, 40, 5));
    ASSERT_NE(wideAtlas, nullptr);
    auto wide = place(Texture::region(wideAtlas, {0, 0, 600, 40}), 10, 120);
    wide->setScale(0.2f);
    expected = draw(false).pixels;
    renderer->setPaging(true);
    Drawn wider = drawAgain();
    EXPECT_EQ(renderer->pageBytes(), 4 * step);
    EXPECT_EQ(differingPixels("wider", expected, wider.pixels), 0);
    EXPECT_EQ(drawAgain().calls, 1);
}

TEST_F(PageCacheFixture, PicturesLargerThanAPagesFirstStepAreDrawnFromTheirAtlas) {
    auto large = Texture::fromBitmap(pattern(600, 600, 6));
    ASSERT_NE(large, nullptr);
    auto image = place(Texture::region(large, {0, 0, 520, 520}), 0, 0);
    image->setScale(0.25f);
    const Bitmap expected = draw(false).pixels;
    renderer->setPaging(true);
    const int copies = renderer->pageCopies();
    EXPECT_EQ(differingPixels("large", expected, drawAgain().pixels), 0);
    EXPECT_EQ(renderer->pageCopies(), copies);
    EXPECT_EQ(renderer->pageCount(), 0);
}

TEST_F(PageCacheFixture, ANewPictureNeverGetsTheCopyOfAFreedOne) {
    auto first = Texture::region(atlasA, {0, 0, 24, 24});
    place(first, 20, 20);
    draw(true);
    const Texture* address = first.get();
    stage->removeChildren();
    first.reset();
    // The freed texture's memory may well be handed out again.
    std::shared_ptr<Texture> second;
    for (int i = 0; i < 16 && (!second || second.get() != address); ++i)
        second = Texture::region(atlasB, {0, 0, 24, 24});
    SCOPED_TRACE(second.get() == address ? "at the same address" : "elsewhere");
    place(second, 20, 20);
    Bitmap expected = draw(false).pixels;
    renderer->setPaging(true);
    const int copies = renderer->pageCopies();
    EXPECT_EQ(differingPixels("new picture", expected, drawAgain().pixels), 0);
    EXPECT_EQ(renderer->pageCopies(), copies + 1);
}

TEST_F(PageCacheFixture, RegionsOfRenderTexturesAreNeverPaged) {
    auto target = RenderTexture::create(40, 40);
    ASSERT_NE(target, nullptr);
    auto fill = [&](std::uint32_t rgb) {
        auto quad = Quad::create(40, 40, rgb);
        target->draw(*quad);
    };
    fill(0xFF0000);
    place(Texture::region(target, {10, 10, 20, 20}), 50, 50);
    renderer->setPaging(true);
    const int copies = renderer->pageCopies();
    drawAgain();
    fill(0x00FF00);
    Bitmap after = drawAgain().pixels;
    EXPECT_EQ(after.pixel(60, 60), 0xFF00FF00u);
    EXPECT_EQ(renderer->pageCopies(), copies);
    EXPECT_EQ(renderer->pageCount(), 0);
}

}  // namespace
