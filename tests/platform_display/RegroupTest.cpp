// The batcher moves a drawable into an earlier batch of its own texture when nothing drawn in
// between overlaps it. Each scene here is drawn twice, strictly in order and regrouped: the
// pixels must be the same and the draw calls no more.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "SceneDrawing.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;
using namespace platform::testing;

namespace {

std::shared_ptr<Texture> picture(int w, int h, std::uint32_t seed) {
    return Texture::fromBitmap(pattern(w, h, seed));
}

class RegroupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::createHeadless(160, 160);
        ASSERT_NE(renderer, nullptr);
        stage = Stage::create(160, 160);
        for (std::uint32_t i = 0; i < 4; ++i) textures.push_back(picture(12 + 2 * i, 10 + 3 * i, i + 1));
    }
    Drawn draw(bool regrouping) {
        renderer->setRegrouping(regrouping);
        return drawScene(*renderer, *stage);
    }
    // Draws the scene both ways; returns the regrouped draw calls.
    int expectSamePicture(const char* name, int* inOrderCalls = nullptr) {
        Drawn ordered = draw(false), regrouped = draw(true);
        EXPECT_LE(regrouped.calls, ordered.calls) << name;
        if (inOrderCalls) *inOrderCalls = ordered.calls;
        const int differing =
            differingPixels(name, ordered.pixels, regrouped.pixels, "in order", "regrouped");
        EXPECT_EQ(differing, 0) << name;
        return regrouped.calls;
    }
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Stage> stage;
    std::vector<std::shared_ptr<Texture>> textures;
};

TEST_F(RegroupFixture, DrawablesJoinAnEarlierBatchOnlyPastWhatTheyDoNotOverlap) {
    struct Place {
        char what;  // 'a'..'d': a picture; 'q': a solid quad; '+': picture a drawn additively
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Place> scene;
        int calls;
    } cases[] = {
        {"apart: one call a texture", {{'a', 0, 0}, {'b', 40, 0}, {'a', 80, 0}, {'b', 120, 0}}, 2},
        {"the middle one overlaps the last", {{'a', 0, 0}, {'b', 70, 0}, {'a', 75, 5}}, 3},
        {"the middle one overlaps only the first", {{'a', 0, 0}, {'b', 5, 5}, {'a', 80, 0}}, 2},
        {"edges meeting are no overlap", {{'a', 0, 0}, {'b', 12, 0}, {'a', 26, 0}}, 2},
        {"a fraction of a pixel is an overlap", {{'a', 0, 0}, {'b', 12, 0}, {'a', 25.6f, 0}}, 3},
        {"overlaps stop the walk back",
         {{'a', 0, 0}, {'b', 40, 0}, {'c', 44, 4}, {'b', 48, 8}, {'a', 90, 0}},
         4},
        {"solid quads and blend modes are batches of their own",
         {{'q', 0, 0}, {'a', 40, 0}, {'+', 80, 0}, {'q', 0, 40}, {'a', 40, 40}, {'+', 80, 40}},
         3},
        {"a crowd in depth order",
         {{'a', 0, 0},
          {'b', 6, 4},
          {'c', 12, 8},
          {'a', 60, 0},
          {'b', 66, 4},
          {'c', 72, 8},
          {'a', 120, 0},
          {'b', 126, 4},
          {'c', 132, 8}},
         3},
    };
    for (const Case& c : cases) {
        stage->removeChildren();
        for (const Place& p : c.scene) {
            std::shared_ptr<DisplayObject> o;
            if (p.what == 'q') {
                o = Quad::create(14, 14, 0x80C040);
            } else {
                auto img = Image::create(textures[p.what == '+' ? 0 : p.what - 'a']);
                if (p.what == '+') img->setBlendMode(BlendMode::Add);
                o = img;
            }
            o->setPosition(p.x, p.y);
            stage->addChild(o);
        }
        EXPECT_EQ(expectSamePicture(c.name), c.calls) << c.name;
    }
}

TEST_F(RegroupFixture, ACrowdedSceneLooksTheSameWithFewerCalls) {
    // Pictures of four textures and solid quads scattered, scaled, turned and faded, in nested
    // sprites, additive among them: the kind of mix a depth-sorted battlefield draws.
    std::mt19937 draws(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(draws); };
    for (int group = 0; group < 6; ++group) {
        auto sprite = Sprite::create();
        sprite->setPosition(uniform(0, 60), uniform(0, 60));
        stage->addChild(sprite);
        for (int i = 0; i < 40; ++i) {
            std::shared_ptr<DisplayObject> o;
            int kind = static_cast<int>(draws() % 6);
            if (kind == 5) {
                o = Quad::create(uniform(2, 12), uniform(2, 12), draws() & 0xFFFFFF);
            } else {
                auto img = Image::create(textures[kind % 4]);
                if (kind == 4) img->setBlendMode(BlendMode::Add);
                o = img;
            }
            o->setPosition(uniform(0, 100), uniform(0, 100));
            if (i % 3 == 0) o->setRotation(uniform(-3.14f, 3.14f));
            if (i % 4 == 0) o->setScale(uniform(0.5f, 2.0f));
            o->setAlpha(uniform(0.3f, 1.0f));
            sprite->addChild(o);
        }
    }
    int inOrder = 0;
    int regrouped = expectSamePicture("crowd", &inOrder);
    EXPECT_LT(regrouped, inOrder);
}

TEST_F(RegroupFixture, DrawablesOffTheNumbersKeepTheirPlace) {
    // A drawable whose place cannot be computed must not be moved past anything.
    auto first = Image::create(textures[0]);
    auto lost = Image::create(textures[1]);
    lost->setX(std::nanf(""));
    auto last = Image::create(textures[0]);
    last->setPosition(100, 100);
    stage->addChild(first);
    stage->addChild(lost);
    stage->addChild(last);
    renderer->setSubmitting(false);
    renderer->resetDrawCalls();
    renderer->renderTree(*stage);
    EXPECT_EQ(renderer->drawCalls(), 3);
}

}  // namespace
