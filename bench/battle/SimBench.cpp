// The whole battle frame of the headless battle under the heaviest wave of the shipped config,
// fought by 40 gun towers: the battle's cost per frame. Goal in a Release build: a mean under
// 5 % (835 microseconds) and a worst frame under 15 % (2505 microseconds) of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BattleBenchSetUp.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/ResourceManager.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"

namespace {

using td::game::HeadlessBattle;

constexpr std::uint32_t TOWERS = 40;

// `wave` counts from 0. With `mobs` starting at 0, the first wave that has any mob replaces the
// defaults.
struct Heaviest {
    HeadlessBattle::Options options;
    std::uint32_t wave = 0;
    std::uint64_t mobs = 0;
};

// The campaign wave with the most mobs over all its routes.
Heaviest findHeaviest() {
    Heaviest best;
    // One battle is set up anew for each level, only to read its waves through the WaveManager; it
    // is gone before the measured battle is made.
    HeadlessBattle battle;
    for (const auto& location : td::parser::ConfigParser::getInstance().getLocations()) {
        for (const auto& level : location->getLevels()) {
            HeadlessBattle::Options options;
            options.locId = location->getId();
            options.levelId = level->getId();
            // A level whose set-up answers with a message is passed over.
            if (!battle.setUp(options).empty()) continue;
            const auto& waves = td::game::wave::WaveManager::getInstance();
            std::size_t count = 0;
            // The routes may keep different numbers of waves, so the longest sets the range. With
            // 10 and 7 kept, ten indices are tried, and a null wave adds no mobs.
            for (std::size_t r = 0; r < waves.getRouteCount(); ++r)
                count = std::max(count, waves.getKeptCount(r));
            for (std::size_t i = 0; i < count; ++i) {
                std::uint64_t mobs = 0;
                for (std::size_t r = 0; r < waves.getRouteCount(); ++r) {
                    if (auto wave = waves.getWave(r, static_cast<std::uint32_t>(i)))
                        mobs += wave->getRealMobNumber();
                }
                // Strictly more, so among equal waves the first one found stays.
                if (mobs > best.mobs) best = {options, static_cast<std::uint32_t>(i), mobs};
            }
        }
    }
    return best;
}

// The level set up with 40 guns, its waves called early up to the heaviest.
std::uint32_t prepare(HeadlessBattle& battle, const Heaviest& heaviest) {
    battle.setUp(heaviest.options);
    // Needs the level, so it comes after setUp().
    td::game::mobs::MobUtils::initTexturePack(*battle.getLevel());
    td::game::ResourceManager::getInstance().increase(1000000, true);
    // May be fewer than TOWERS, which is why the number placed is returned and reported.
    auto placed = static_cast<std::uint32_t>(bench::buildTowers(battle, {0, 4, 5}, TOWERS).size());
    // The wave counts from 0, so the loop goes on until getWaves() is one past it: for index 9,
    // until it reaches 10. It gives up after 36000 frames, ten minutes at 60 frames a second, or
    // when the battle ends.
    for (int frame = 0; frame < 60 * 600 && battle.getWaves() <= heaviest.wave; ++frame) {
        battle.startWaves();
        battle.step();
        if (battle.isWon() || battle.isLost()) break;
    }
    return placed;
}

void BM_BattleFrameHeaviestWave(benchmark::State& state) {
    {
        // Made first in the inner block, so that the battle is destroyed before its surroundings.
        bench::BattleSurroundings surroundings("qv-simbench");
        bench::loadAtlases(nullptr);
        Heaviest heaviest = findHeaviest();
        HeadlessBattle battle;
        std::uint32_t towers = prepare(battle, heaviest);
        double worst = 0;
        std::uint64_t frames = 0;
        bench::FrameCpu cpu;
        for (auto _ : state) {
            // A battle that has ended, or has passed 54000 frames (15 minutes at 60 a second), is
            // brought to the heaviest wave again with the timing paused, so the replay enters
            // neither the worst frame nor the CPU costs.
            if (battle.isWon() || battle.isLost() || battle.getFrames() > 60 * 900) {
                state.PauseTiming();
                prepare(battle, heaviest);
                state.ResumeTiming();
            }
            // The wall clock is read outside the CPU clock's pair, so its figure also holds the
            // small cost of begin() and end().
            auto begin = std::chrono::steady_clock::now();
            cpu.begin();
            battle.step();
            cpu.end();
            double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
            worst = std::max(worst, us);
            ++frames;
        }
        // The worst frame is in wall-clock time, so other load on the machine can stretch it; the
        // counters from report() are in CPU time.
        state.counters["frame_us_max"] = worst;
        cpu.report(state);
        // The number from the first preparation; later ones do not update it.
        state.counters["towers"] = towers;
        state.counters["wave_mobs"] = static_cast<double>(heaviest.mobs);
        state.counters["goal_mean_us"] = 835;
        state.counters["goal_max_us"] = 2505;
        // The wave is shown counting from 1, hence the + 1.
        state.SetLabel("location " + std::to_string(heaviest.options.locId) + " level " +
                       std::to_string(heaviest.options.levelId) + " wave " +
                       std::to_string(heaviest.wave + 1));
    }
}
// A fixed count, 100 seconds of battle at 60 frames a second, so that the worst frame and the
// percentile are taken over equally many frames in every run.
BENCHMARK(BM_BattleFrameHeaviestWave)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
