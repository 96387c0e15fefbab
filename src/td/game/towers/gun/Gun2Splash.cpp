/*
 * Builds a splash from frames held once for the class; the constructor loads them when the list is
 * empty, and destroy empties it again.
 */
#include "td/game/towers/gun/Gun2Splash.h"

#include "td/game/towers/Pictures.h"

namespace td::game::towers::gun {
namespace {

BattleClip::Frames& frames() {
    static BattleClip::Frames list;
    return list;
}

}  // namespace

Gun2Splash::Gun2Splash() {
    if (frames().empty()) frames() = Pictures::list("towers", "gun/exp3");
    addSimpleSplash(frames());
}

void Gun2Splash::destroy() {
    Splash::destroy();
    frames().clear();
}

}  // namespace td::game::towers::gun
