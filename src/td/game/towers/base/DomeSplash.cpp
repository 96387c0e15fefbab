/*
 * Sets up the burst from a picture list that the first splash loads, later ones share, and destroy
 * empties so that it is loaded again.
 */
#include "td/game/towers/base/DomeSplash.h"

#include "td/game/towers/Pictures.h"

namespace td::game::towers::base {
namespace {

BattleClip::Frames& splashFrames() {
    static BattleClip::Frames frames;
    return frames;
}

}  // namespace

DomeSplash::DomeSplash() {
    if (splashFrames().empty()) splashFrames() = Pictures::list("pack1", "base/exp/");
    addSimpleSplash(splashFrames());
}

void DomeSplash::destroy() {
    Splash::destroy();
    splashFrames().clear();
}

}  // namespace td::game::towers::base
