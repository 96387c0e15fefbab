// Scene update and batch building for a screen full of images, without the software
// renderer's pixel work: batches are built and counted but not handed to SDL.
//
// The two-atlas case draws every picture from its own atlas (the page cache, which would fold
// both atlases onto one page, is off), so it measures alternating atlases.
//
// Goal: one draw call per run of one texture, and well under 0.5 ms a frame for 2,000 images.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

using namespace platform;

namespace {

constexpr int IMAGES = 2000;

struct Scene {
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Stage> stage;
    std::vector<std::shared_ptr<Image>> images;
    std::vector<std::shared_ptr<Texture>> atlases;

    // Images cut from `atlasCount` atlases, taken in turn in depth order.
    explicit Scene(int atlasCount) {
        renderer = Renderer::createHeadless(768, 1024);
        renderer->setSubmitting(false);
        if (atlasCount > 1) renderer->setPaging(false);
        stage = Stage::create(768, 1024);
        auto layer = Sprite::create();
        layer->setScale(0.75f);
        stage->addChild(layer);
        std::vector<std::vector<std::shared_ptr<Texture>>> regions(atlasCount);
        for (int a = 0; a < atlasCount; ++a) {
            atlases.push_back(Texture::fromBitmap(Bitmap(256, 256, 0xFF336699)));
            for (int r = 0; r < 16; ++r)
                regions[a].push_back(
                    Texture::region(atlases[a], Rect((r % 4) * 64.0f, (r / 4) * 64.0f, 64, 64), r % 5 == 0));
        }
        for (int i = 0; i < IMAGES; ++i) {
            auto img = Image::create(regions[i % atlasCount][i % 16]);
            img->setPosition(static_cast<float>(i % 40) * 19, static_cast<float>(i / 40) * 25);
            img->setPivot(32, 32);
            images.push_back(img);
            layer->addChild(img);
        }
    }

    void frame(int n) {
        // Scene update: every image moves, turns and fades a little, as battle objects do.
        float t = static_cast<float>(n) * 0.016f;
        for (std::size_t i = 0; i < images.size(); ++i) {
            Image& img = *images[i];
            img.setX(img.x() + std::sin(t + static_cast<float>(i)) * 0.5f);
            img.setRotation(t * 0.1f * static_cast<float>(i % 3));
            img.setAlpha(0.5f + 0.5f * std::cos(t));
        }
        renderer->resetDrawCalls();
        renderer->renderTree(*stage);
    }
};

void run(benchmark::State& state, int atlasCount) {
    Scene scene(atlasCount);
    int n = 0;
    for (auto _ : state) scene.frame(n++);
    state.counters["drawCalls"] = scene.renderer->drawCalls();
    // Runs of one texture in drawing order: the most draw calls the goal allows.
    state.counters["goal_drawCalls_max"] = atlasCount > 1 ? IMAGES : 1;
    state.counters["goal_frame_us_max"] = 500;
    state.counters["images"] = IMAGES;
    state.SetItemsProcessed(state.iterations() * IMAGES);
}

void BM_FrameOneAtlas(benchmark::State& state) {
    run(state, 1);
}
void BM_FrameTwoAtlasesAlternating(benchmark::State& state) {
    run(state, 2);
}

BENCHMARK(BM_FrameOneAtlas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTwoAtlasesAlternating)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
