/*
 * Builds a splash from the tower sale pictures, kept in one list for the class that the
 * constructor fills when empty and destroy clears.
 */
#include "td/game/towers/gun/RocketSplash.h"

#include "td/game/towers/Pictures.h"

namespace td::game::towers::gun {
namespace {

BattleClip::Frames& frames() {
    static BattleClip::Frames list;
    return list;
}

}  // namespace

RocketSplash::RocketSplash() {
    if (frames().empty()) frames() = Pictures::list("pack1", "building/sell/");
    addSimpleSplash(frames());
}

void RocketSplash::destroy() {
    Splash::destroy();
    frames().clear();
}

}  // namespace td::game::towers::gun
