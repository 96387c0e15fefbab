/*
 * Prepares and takes down the surroundings of a headless battle, and helps to fill it and to time
 * its frames. The constructor of BattleSurroundings points the storage at a scratch folder before
 * anything else is made, and the destructor undoes its steps with the folder last. Towers can be
 * built only once a battle has its map, as their cells are counted from it. Frame costs are
 * gathered one by one between begin() and end() and become counters only in report().
 */
#include "BattleBenchSetUp.h"

#include <time.h>

#include <algorithm>
#include <random>

#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/storage/Storage.h"
#include "td/Resources.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/Map.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

namespace bench {

// The random number in the folder's name keeps runs at the same time out of each other's files.
BattleSurroundings::BattleSurroundings(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() /
              (name + "-" + std::to_string(std::random_device{}()))) {
    platform::Storage::configure(folder_);
    fakes_ = platform::Services::installFakes();
    objects_ = std::make_unique<ProcessObjects>();
    td::parser::ConfigParser::useEmbeddedDocument();
    td::profile::ProfileHandler::connectConfig();
    // The result is dropped: the call is made for its effect, after the document is chosen and the
    // profile connected.
    td::parser::ConfigParser::getInstance();
}

BattleSurroundings::~BattleSurroundings() {
    objects_.reset();
    platform::Services::reset();
    platform::Storage::reset();
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not let out.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void loadAtlases(const std::function<std::shared_ptr<platform::Texture>(
                     const std::string& name, const platform::AtlasLayout&)>& picture) {
    for (const auto& [name, layout] :
         platform::AtlasLayout::readFolder(std::filesystem::path(QV_ASSET_DIR) / "sd")) {
        auto texture = picture ? picture(name, layout) : nullptr;
        td::Resources::assets->addTextureAtlas(name, platform::TextureAtlas::create(texture, layout));
    }
}

std::vector<std::uint32_t> buildTowers(td::game::HeadlessBattle& battle,
                                       const std::vector<std::uint32_t>& kinds, std::uint32_t count) {
    std::vector<std::uint32_t> built;
    // Also guards the modulo below against a division by zero.
    if (kinds.empty()) return built;
    auto cells = static_cast<std::uint32_t>(td::game::maps::Map::getInstance()->getCenters().size());
    for (std::uint32_t cell = 1; cell < cells && built.size() < count; ++cell) {
        // An empty answer counts as built. The kind moves on only then: with kinds 0, 4, 5 and
        // cell 1 refused, cell 2 is tried with kind 0 again. Fewer than `count` towers stand if
        // the cells run out.
        if (battle.build(kinds[built.size() % kinds.size()], cell).empty()) built.push_back(cell);
    }
    return built;
}

namespace {
double threadCpuUs() {
    timespec t{};
    // The clock counts the calling thread only, so begin() and end() must run on the same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}
}  // namespace

void FrameCpu::begin() {
    started_ = threadCpuUs();
}

void FrameCpu::end() {
    // The clock is read before the list grows, so the growth is not in the frame's cost.
    costs_.push_back(threadCpuUs() - started_);
}

void FrameCpu::report(benchmark::State& state) const {
    if (costs_.empty()) return;
    std::vector<double> sorted = costs_;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double c : sorted) sum += c;
    constexpr double BUDGET_US = 1e6 / 60;
    state.counters["frame_cpu_us_mean"] = sum / static_cast<double>(sorted.size());
    // The index is rounded down: of 6000 costs it is 5939, which leaves 60 at or above the value.
    state.counters["frame_cpu_us_p99"] =
        sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    // A cost of exactly the budget is not counted, as upper_bound finds the first one above it.
    state.counters["frames_over_budget"] =
        static_cast<double>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), BUDGET_US));
}

}  // namespace bench
