/*
 * Holds one process-wide host in a function-local static; set swaps its whole contents, and the
 * static readers look into it on each call, so they follow the current host.
 */
#include "td/game/BattleHost.h"

#include "td/utils/EnterFrameManager.h"
#include "td/utils/Singletons.h"

namespace td::game {

BattleHost& BattleHost::instance() {
    static BattleHost host;
    return host;
}

BattleHost& BattleHost::get() {
    return instance();
}

void BattleHost::set(BattleHost host) {
    instance() = std::move(host);
    utils::Singletons::enrol(&BattleHost::resetInstance);
}

void BattleHost::resetInstance() {
    instance() = BattleHost{};
}

utils::EnterFrameManager* BattleHost::clock() {
    return instance().efm.get();
}

std::uint32_t BattleHost::fps() {
    std::uint32_t rate = instance().realFps;
    return rate == 0 ? 60 : rate;
}

bool BattleHost::speededUp() {
    // An unset switch counts as normal speed, since calling an empty std::function throws.
    const auto& check = instance().isSpeededUp;
    return check ? check() : false;
}

}  // namespace td::game
