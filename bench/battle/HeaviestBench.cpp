// The heaviest shipped moment: the survival mode whose waves carry the most power, brought to
// wave 30 (about where a careful player's gate falls) with its waves called early, fought by 40
// towers of every kind (supply towers' auras among them) while the spells burn, drop and block.
// Per frame: the battle's logic (the game clock's step, which moves the scene's objects) and the
// batch building over the battlefield's display tree, mean and worst (and the mean in CPU time of
// the thread, which the machine's load does not stretch); the draw calls the
// batches make against the atlases and text fields in view; the peak memory.
//
// The atlases are the asset tree's layouts over stand-in pictures, one per atlas (the pictures
// themselves are compressed for the devices and not decoded here), the regions in their real
// places and sizes: batches break and regroup where they would over the real atlases, so the
// draw calls are those of a real run. Nothing is handed to SDL. Three runs: batches strictly in
// drawing order (/0), regrouped past what they do not overlap (/1), both with every picture
// drawn from its own atlas, and regrouped, drawn through the renderer's page cache as the game
// draws (/2: the regions drawn are placed on shared pages; the pixels are not copied).
//
// Goals in a Release build: a mean frame under 5 % (835 us) and a worst under 15 % (2505 us) of
// a 16.7 ms frame; draw calls no more than atlases plus text fields in view; peak memory under
// 300 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "BattleBenchSetUp.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobFactory.h"
#include "td/game/mobs/MobUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/SurvivalTemplate.h"

namespace {

using td::game::HeadlessBattle;

constexpr std::uint32_t TOWERS = 40;
constexpr std::uint32_t WAVE = 30;

// The atlases' pictures, to tell which atlas a region belongs to.
std::set<const platform::Texture*>& atlasPictures() {
    static std::set<const platform::Texture*> pictures;
    return pictures;
}

// Every atlas layout of the asset tree over a stand-in picture of its own.
void loadAtlases() {
    atlasPictures().clear();
    bench::loadAtlases([&](const std::string&, const platform::AtlasLayout& layout) {
        // An eighth of the size in each direction at a pixel a point, as the layout counts: the
        // regions keep their real places and sizes in points (reaching past the small picture's
        // edge, which nothing reads: no batch is handed to SDL), the memory stays small.
        int width = std::max(1, layout.width()), height = std::max(1, layout.height());
        auto picture = platform::Texture::fromBitmap(
            platform::Bitmap(std::max(1, width / 8), std::max(1, height / 8), 0xFF808080), 1.0f);
        atlasPictures().insert(picture.get());
        return picture;
    });
}

// What the batches of a frame can be held to: the atlases and text fields in view.
struct InView {
    std::set<const platform::Texture*> atlases;
    int texts = 0;
};

const platform::Texture* atlasOf(const platform::Texture* texture) {
    for (const platform::Texture* t = texture; t; t = t->parent().get()) {
        if (atlasPictures().count(t)) return t;
    }
    return &texture->root();
}

void collect(const platform::DisplayObject& object, InView& view) {
    if (!object.visible() || object.alpha() <= 0) return;
    if (const auto* image = dynamic_cast<const platform::Image*>(&object)) {
        if (image->texture()) view.atlases.insert(atlasOf(image->texture().get()));
    }
    if (dynamic_cast<const platform::TextField*>(&object)) ++view.texts;
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&object)) {
        for (const auto& child : sprite->children()) collect(*child, view);
    }
}

// The survival mode with the most power at the wave measured.
HeadlessBattle::Options findHeaviest() {
    HeadlessBattle::Options best;
    best.survival = true;
    std::uint32_t power = 0;
    for (const auto& location : td::parser::ConfigParser::getInstance().getLocations()) {
        for (const auto& level : location->getLevels()) {
            const auto& modes = level->getModes();
            if (modes.size() < 2) continue;
            const auto* survival = dynamic_cast<const td::parser::SurvivalTemplate*>(modes[1].get());
            if (!survival || survival->getPower(WAVE) <= power) continue;
            power = survival->getPower(WAVE);
            best.locId = location->getId();
            best.levelId = level->getId();
        }
    }
    return best;
}

// CPU time of this thread in microseconds: what a frame costs, whatever else the machine runs.
double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::uint64_t peakKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6));
    }
    return 0;
}

// Casts whatever spell is ready on the road cell at the middle of the first route.
void castSpells(HeadlessBattle& battle) {
    const auto& layout = td::game::maps::Map::getInstance()->getMapTemplate();
    if (!layout || layout->getPath().empty() || layout->getPath()[0].empty()) return;
    const auto& route = layout->getPath()[0];
    std::uint32_t cell = route[route.size() / 2];
    td::game::ResourceManager::getInstance().increase(10, false);
    battle.castRay(route[route.size() / 3], cell);
    if (layout->getMineCells() && !layout->getMineCells()->empty()) {
        const auto& mines = *layout->getMineCells();
        battle.cast(31, mines[mines.size() / 2]);
        battle.cast(32, mines[mines.size() / 3]);
    }
}

std::uint32_t prepare(HeadlessBattle& battle, const HeadlessBattle::Options& options) {
    battle.setUp(options);
    td::game::mobs::MobUtils::initTexturePack(*battle.getLevel());
    td::game::ResourceManager::getInstance().increase(10000000, true);
    td::game::ResourceManager::getInstance().increase(1000, false);
    // Guns, energy, freezing and supply towers and the branches, in turn; upgraded to the top.
    const std::vector<std::uint32_t> built = bench::buildTowers(battle, {0, 1, 2, 3, 4, 5, 6, 7}, TOWERS);
    battle.startWaves();
    for (int frame = 0; frame < 60 * 1200 && battle.getWaves() < WAVE; ++frame) {
        if (frame % 30 == 0) {
            for (std::uint32_t cell : built) battle.upgrade(cell);
            battle.startWaves();
        }
        battle.step();
        if (battle.isLost()) break;
    }
    return static_cast<std::uint32_t>(built.size());
}

void BM_BattleFrameHeaviestSurvival(benchmark::State& state) {
    {
        bench::BattleSurroundings surroundings("qv-heaviest");
        auto renderer = platform::Renderer::createHeadless(576, 768);
        renderer->setSubmitting(false);
        // 0: batches strictly in drawing order; 1: regrouped; 2: regrouped, through the pages.
        const bool paging = state.range(0) == 2;
        renderer->setRegrouping(state.range(0) != 0);
        renderer->setPaging(paging);
        loadAtlases();
        auto options = findHeaviest();
        HeadlessBattle battle;
        std::uint32_t towers = prepare(battle, options);
        auto map = td::game::maps::Map::getInstance();
        double logicSum = 0, logicWorst = 0, drawSum = 0, drawWorst = 0, frameWorst = 0;
        double callSum = 0, overBudget = 0, viewSum = 0, cpuSum = 0;
        int callWorst = 0;
        std::uint64_t frames = 0;
        const int copiesBefore = renderer->pageCopies();
        bench::FrameCpu cpu;
        for (auto _ : state) {
            if (battle.isLost() || battle.isWon()) {
                state.PauseTiming();
                prepare(battle, options);
                state.ResumeTiming();
            }
            if (battle.getFrames() % 120 == 0) castSpells(battle);
            const double cpuBegin = threadCpuUs();
            auto begin = std::chrono::steady_clock::now();
            cpu.begin();
            battle.step();
            auto stepped = std::chrono::steady_clock::now();
            renderer->resetDrawCalls();
            renderer->renderTree(*map);
            cpu.end();
            auto drawn = std::chrono::steady_clock::now();
            cpuSum += threadCpuUs() - cpuBegin;
            double logic = std::chrono::duration<double, std::micro>(stepped - begin).count();
            double draw = std::chrono::duration<double, std::micro>(drawn - stepped).count();
            logicSum += logic;
            drawSum += draw;
            logicWorst = std::max(logicWorst, logic);
            drawWorst = std::max(drawWorst, draw);
            frameWorst = std::max(frameWorst, logic + draw);
            state.PauseTiming();
            InView view;
            collect(*map, view);
            int calls = renderer->drawCalls();
            int budget = static_cast<int>(view.atlases.size()) + view.texts;
            callSum += calls;
            viewSum += budget;
            callWorst = std::max(callWorst, calls);
            if (calls > budget) ++overBudget;
            ++frames;
            state.ResumeTiming();
        }
        double n = frames ? static_cast<double>(frames) : 1;
        state.counters["logic_us_mean"] = logicSum / n;
        state.counters["logic_us_max"] = logicWorst;
        state.counters["batch_us_mean"] = drawSum / n;
        state.counters["batch_us_max"] = drawWorst;
        state.counters["frame_us_mean"] = (logicSum + drawSum) / n;
        state.counters["frame_cpu_us_mean"] = cpuSum / n;
        state.counters["frame_us_max"] = frameWorst;
        state.counters["draw_calls_mean"] = callSum / n;
        state.counters["draw_calls_max"] = callWorst;
        state.counters["in_view_mean"] = viewSum / n;
        state.counters["frames_over_call_budget"] = overBudget;
        cpu.report(state);
        state.counters["towers"] = towers;
        state.counters["pages"] = renderer->pageCount();
        state.counters["page_copies"] = renderer->pageCopies() - copiesBefore;
        state.counters["peak_mb"] = static_cast<double>(peakKb()) / 1024;
        state.counters["goal_mean_us"] = 835;
        state.counters["goal_max_us"] = 2505;
        state.SetLabel("survival of location " + std::to_string(options.locId) + " level " +
                       std::to_string(options.levelId) + " from wave " + std::to_string(WAVE) +
                       (state.range(0) == 0 ? ", batches in drawing order" : "") +
                       (paging ? ", drawn through the page cache" : ""));
    }
}
BENCHMARK(BM_BattleFrameHeaviestSurvival)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// The crowd: the same battle, its field topped up before each frame to a crowd of `state.range(0)`
// mobs of five kinds walking its routes (every other one slowed for good, so that a bar shows an
// icon), fought by the 40 towers; per frame the battle's logic and the batch building, as above,
// in CPU time of the thread.
// The cost should grow with the crowd and no faster: the mean per mob is printed beside the mean.
// Goal in a Release build: a mean frame of at most 835 us (5 % of a 16.7 ms frame) at 1,000 mobs,
// and a cost per mob at 4,000 within a fifth of that at 1,000.
void BM_BattleFrameCrowd(benchmark::State& state) {
    {
        bench::BattleSurroundings surroundings("qv-crowd");
        auto renderer = platform::Renderer::createHeadless(576, 768);
        renderer->setSubmitting(false);
        loadAtlases();
        auto options = findHeaviest();
        HeadlessBattle battle;
        prepare(battle, options);
        auto map = td::game::maps::Map::getInstance();
        const auto crowd = static_cast<std::size_t>(state.range(0));
        std::size_t added = 0;
        auto topUp = [&] {
            auto layer = td::game::maps::MobLayer::getInstance();
            const auto& paths = layer->getPaths();
            if (paths.empty()) return;
            while (layer->getMobList().size() < crowd) {
                auto mob = td::game::mobs::MobFactory::getMob(1 + static_cast<std::uint32_t>(added % 5),
                                                              paths[added % paths.size()]);
                if (added % 2 == 0) mob->slowDown(1 << 30);
                layer->add(mob);
                ++added;
            }
        };
        double sum = 0, worst = 0, mobSum = 0;
        std::uint64_t frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            if (battle.isLost() || battle.isWon()) prepare(battle, options);
            topUp();
            mobSum += static_cast<double>(td::game::maps::MobLayer::getInstance()->getMobList().size());
            state.ResumeTiming();
            const double begin = threadCpuUs();
            battle.step();
            renderer->resetDrawCalls();
            renderer->renderTree(*map);
            const double us = threadCpuUs() - begin;
            sum += us;
            worst = std::max(worst, us);
            ++frames;
        }
        if (getenv("QV_TREE")) {
            std::map<std::string, int> kinds;
            std::function<void(const platform::DisplayObject&, const std::string&, int)> walk =
                [&](const platform::DisplayObject& o, const std::string& path, int depth) {
                    std::string name = typeid(o).name();
                    std::string key = path + "/" + name + (o.visible() ? "" : "(hidden)");
                    kinds[key]++;
                    if (depth > 3) return;
                    if (const auto* sp = dynamic_cast<const platform::Sprite*>(&o))
                        for (const auto& c : sp->children()) walk(*c, depth >= 1 ? key : "", depth + 1);
                };
            walk(*map, "", 0);
            for (auto& [k, v] : kinds)
                if (v > 50) fprintf(stderr, "%6d %s\n", v, k.c_str());
            fprintf(stderr, "added %zu over %llu frames\n", added, (unsigned long long)frames);
        }
        double n = frames ? static_cast<double>(frames) : 1;
        state.counters["mobs_mean"] = mobSum / n;
        state.counters["frame_us_mean"] = sum / n;
        state.counters["frame_us_max"] = worst;
        state.counters["us_per_mob"] = sum / (mobSum > 0 ? mobSum : 1);
        if (crowd == 1000) state.counters["goal_mean_us"] = 835;
        state.SetLabel("a crowd of " + std::to_string(crowd) + " mobs in survival of location " +
                       std::to_string(options.locId) + " level " + std::to_string(options.levelId));
    }
}
BENCHMARK(BM_BattleFrameCrowd)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(getenv("QV_ITER") ? atoi(getenv("QV_ITER")) : 1000);

}  // namespace

BENCHMARK_MAIN();
