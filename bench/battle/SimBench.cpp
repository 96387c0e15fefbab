// The whole battle frame of the headless battle under the heaviest wave of the shipped config,
// fought by 40 gun towers: the battle's cost per frame. Goal in a Release build: a mean under
// 5 % (835 microseconds) and a worst frame under 15 % (2505 microseconds) of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessObjects.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/Resources.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/Map.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace {

using td::game::HeadlessBattle;

constexpr std::uint32_t TOWERS = 40;

void loadLayouts() {
    std::filesystem::path root = std::filesystem::path(QV_ASSET_DIR) / "sd";
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!platform::AtlasLayout::looksLikeLayout(text.str())) continue;
        auto layout = platform::AtlasLayout::parse(text.str());
        std::string name = file.stem().string();
        if (layout && !td::Resources::assets->getTextureAtlas(name))
            td::Resources::assets->addTextureAtlas(name, platform::TextureAtlas::create(nullptr, *layout));
    }
}

struct Heaviest {
    HeadlessBattle::Options options;
    std::uint32_t wave = 0;
    std::uint64_t mobs = 0;
};

// The campaign wave with the most mobs over all its routes.
Heaviest findHeaviest() {
    Heaviest best;
    HeadlessBattle battle;
    for (const auto& location : td::parser::ConfigParser::getInstance().getLocations()) {
        for (const auto& level : location->getLevels()) {
            HeadlessBattle::Options options;
            options.locId = location->getId();
            options.levelId = level->getId();
            if (!battle.setUp(options).empty()) continue;
            const auto& routes = td::game::wave::WaveManager::getInstance().getWaves();
            std::size_t count = 0;
            for (const auto& route : routes) count = std::max(count, route.size());
            for (std::size_t i = 0; i < count; ++i) {
                std::uint64_t mobs = 0;
                for (const auto& route : routes) {
                    if (i < route.size() && route[i]) mobs += route[i]->getRealMobNumber();
                }
                if (mobs > best.mobs) best = {options, static_cast<std::uint32_t>(i), mobs};
            }
        }
    }
    return best;
}

// The level set up with 40 guns, its waves called early up to the heaviest.
std::uint32_t prepare(HeadlessBattle& battle, const Heaviest& heaviest) {
    battle.setUp(heaviest.options);
    td::game::mobs::MobUtils::initTexturePack(*battle.getLevel());
    td::game::ResourceManager::getInstance().increase(1000000, true);
    const std::uint32_t kinds[] = {0, 4, 5};
    std::uint32_t placed = 0;
    auto cells = static_cast<std::uint32_t>(td::game::maps::Map::getInstance()->getCenters().size());
    for (std::uint32_t cell = 1; cell < cells && placed < TOWERS; ++cell) {
        if (battle.build(kinds[placed % 3], cell).empty()) ++placed;
    }
    for (int frame = 0; frame < 60 * 600 && battle.getWaves() <= heaviest.wave; ++frame) {
        battle.startWaves();
        battle.step();
        if (battle.isWon() || battle.isLost()) break;
    }
    return placed;
}

void BM_BattleFrameHeaviestWave(benchmark::State& state) {
    auto folder =
        std::filesystem::temp_directory_path() / ("qv-simbench-" + std::to_string(std::random_device{}()));
    platform::Storage::configure(folder);
    auto fakes = platform::Services::installFakes();
    {
        ProcessObjects objects;
        td::parser::ConfigParser::useEmbeddedDocument();
        td::profile::ProfileHandler::connectConfig();
        td::parser::ConfigParser::getInstance();
        loadLayouts();
        Heaviest heaviest = findHeaviest();
        HeadlessBattle battle;
        std::uint32_t towers = prepare(battle, heaviest);
        double worst = 0;
        std::uint64_t frames = 0;
        for (auto _ : state) {
            if (battle.isWon() || battle.isLost() || battle.getFrames() > 60 * 900) {
                state.PauseTiming();
                prepare(battle, heaviest);
                state.ResumeTiming();
            }
            auto begin = std::chrono::steady_clock::now();
            battle.step();
            double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
            worst = std::max(worst, us);
            ++frames;
        }
        state.counters["frame_us_max"] = worst;
        state.counters["towers"] = towers;
        state.counters["wave_mobs"] = static_cast<double>(heaviest.mobs);
        state.counters["goal_mean_us"] = 835;
        state.counters["goal_max_us"] = 2505;
        state.SetLabel("location " + std::to_string(heaviest.options.locId) + " level " +
                       std::to_string(heaviest.options.levelId) + " wave " +
                       std::to_string(heaviest.wave + 1));
    }
    platform::Services::reset();
    platform::Storage::reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_BattleFrameHeaviestWave)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
