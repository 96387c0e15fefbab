/*
 * Collects one battle's figures between start() and stop(). Until stop() runs, time_ holds the
 * start second rather than a length, so each start() needs exactly one stop().
 */
#include "td/game/Stats.h"

#include <limits>

#include "td/game/BattleHost.h"
#include "td/utils/Singletons.h"

namespace td::game {
namespace {
constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
}

std::unique_ptr<Stats> Stats::instance_;

Stats& Stats::getInstance() {
    if (!instance_) {
        instance_ = std::make_unique<Stats>();
        utils::Singletons::enrol(&Stats::resetInstance);
    }
    return *instance_;
}

void Stats::resetInstance() {
    instance_.reset();
}

std::int64_t Stats::seconds() {
    const auto& clock = BattleHost::get().runTimeMs;
    std::uint64_t ms = clock ? clock() : 0;
    // 1499 ms gives 1 and 1500 ms gives 2.
    return static_cast<std::int64_t>((ms + 500) / 1000);
}

void Stats::start() {
    waves_ = mobs_ = towers_ = silver_ = score_ = 0;
    time_ = seconds();
}

void Stats::stop() {
    time_ = seconds() - time_;
    score_ /= 130;
}

void Stats::countMob(std::uint64_t hp) {
    ++mobs_;
    // Held at the largest count rather than wrapped.
    if (waves_ != 0 && hp > (MAX - score_) / waves_) {
        score_ = MAX;
    } else {
        score_ += hp * waves_;
    }
}

}  // namespace td::game
