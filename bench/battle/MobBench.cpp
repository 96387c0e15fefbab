// One frame of the mob routine under load: 300 mobs walking the routes of a shipped map with
// slow and poison running, followed by the depth sort of the field. The goal: under 2 % of a
// 16.7 ms frame (334 microseconds), in a Release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/device/Random.h"
#include "platform/storage/Storage.h"
#include "td/game/BattleHost.h"
#include "td/game/Pool.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobFactory.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MapTemplate.h"
#include "td/utils/EnterFrameManager.h"

namespace {

using namespace td::game;

constexpr std::size_t MOBS = 300;

struct MobWorld {
    std::shared_ptr<td::utils::EnterFrameManager> efm =
        std::make_shared<td::utils::EnterFrameManager>(nullptr, 60);
    std::shared_ptr<maps::MobLayer> layer;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "qv-bench-mobs";
    MobWorld() {
        // The mobs record their kinds as met in the profile: keep it out of the player's own.
        platform::Storage::configure(folder);
        BattleHost host;
        host.efm = efm;
        BattleHost::set(host);
        platform::Random::seedAll(1);
        auto& config = td::parser::ConfigParser::getInstance();
        for (const auto& map : config.getMaps()) {
            if (map->getPath().empty()) continue;
            maps::Map::getInstance()->initGrid(*map);
            layer = maps::MobLayer::getInstance();
            layer->init(map->getId());
            break;
        }
    }
    ~MobWorld() {
        if (layer) layer->destroy();
        Pool::getInstance().destroy();
        maps::MobLayer::resetInstance();
        BattleHost::resetInstance();
        platform::Storage::reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Tops the field up to 300 walking mobs, each slowed and poisoned for good.
    void fill() {
        std::size_t route = 0;
        while (layer->getMobList().size() < MOBS) {
            const auto& paths = layer->getPaths();
            auto mob = mobs::MobFactory::getMob(1 + static_cast<std::uint32_t>(route % 5),
                                                paths[route % paths.size()]);
            mob->slowDown(1 << 30);
            mob->poison(1 << 30, 0);
            layer->add(mob);
            ++route;
        }
    }
};

void BM_MobFrame(benchmark::State& state) {
    MobWorld world;
    if (!world.layer) {
        state.SkipWithError("no shipped map with a route");
        return;
    }
    world.fill();
    for (auto _ : state) {
        world.efm->onFrame();
        world.layer->getObjects().sort();
        state.PauseTiming();
        world.fill();
        state.ResumeTiming();
    }
    state.counters["goal_us_max"] = 334;
}
BENCHMARK(BM_MobFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
