#pragma once

// What the battle-frame benchmarks share: the surroundings a headless battle is played in, the
// asset tree's atlas layouts, towers built along the cells, and frame costs in CPU time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProcessObjects.h"
#include "platform/services/Services.h"

namespace platform {
class AtlasLayout;
class Texture;
}  // namespace platform

namespace td::game {
class HeadlessBattle;
}

namespace bench {

// A scratch storage folder, the outside services faked, the game's process objects and the
// built-in config with the profile connected; all taken down again, the folder removed, when it
// goes. Battles, renderers and the like are to be made after it (and so go before it).
class BattleSurroundings {
public:
    explicit BattleSurroundings(const std::string& name);
    ~BattleSurroundings();
    BattleSurroundings(const BattleSurroundings&) = delete;
    BattleSurroundings& operator=(const BattleSurroundings&) = delete;

private:
    std::filesystem::path folder_;
    platform::ServiceFakes fakes_;
    std::unique_ptr<ProcessObjects> objects_;
};

// Every atlas layout of the asset tree (its "sd" folder), in path order, the first of each name,
// added to the game's assets over the picture `picture` gives for it (nullptr: layouts only).
void loadAtlases(const std::function<std::shared_ptr<platform::Texture>(
                     const std::string& name, const platform::AtlasLayout&)>& picture);

// The cost of frames in the thread's CPU time, which a busy machine does not inflate as it does
// the wall clock: the mean, the 99th percentile and the frames over a frame's time at 60 frames
// a second, as the counters frame_cpu_us_mean, frame_cpu_us_p99 and frames_over_budget.
class FrameCpu {
public:
    void begin();
    void end();
    void report(benchmark::State& state) const;

private:
    double started_ = 0;
    std::vector<double> costs_;
};

// Builds towers of `kinds`, in turn, on the cells from 1 up until `count` stand; the cells built.
std::vector<std::uint32_t> buildTowers(td::game::HeadlessBattle& battle,
                                       const std::vector<std::uint32_t>& kinds, std::uint32_t count);

}  // namespace bench
