/*
 * Builds a splash from a frame list common to all its instances, loaded by a constructor that
 * finds it empty and dropped by destroy.
 */
#include "td/game/towers/gun/GunSplash.h"

#include "td/game/towers/Pictures.h"

namespace td::game::towers::gun {
namespace {

BattleClip::Frames& frames() {
    static BattleClip::Frames list;
    return list;
}

}  // namespace

GunSplash::GunSplash() {
    if (frames().empty()) frames() = Pictures::list("towers", "gun/exp/");
    addSimpleSplash(frames());
}

void GunSplash::destroy() {
    Splash::destroy();
    frames().clear();
}

}  // namespace td::game::towers::gun
