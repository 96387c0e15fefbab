/*
 * Holds the one HUD maker in a function-local static and enrols a reset with Singletons that
 * empties it again.
 */
#include "td/game/ui/BattleHud.h"

#include "td/utils/Singletons.h"

namespace td::game::ui {

namespace {

BattleHud::Maker& current() {
    static BattleHud::Maker maker;
    return maker;
}

}  // namespace

const BattleHud::Maker& BattleHud::maker() {
    return current();
}

void BattleHud::setMaker(Maker maker) {
    current() = std::move(maker);
    utils::Singletons::enrol(+[] { current() = nullptr; });
}

}  // namespace td::game::ui
