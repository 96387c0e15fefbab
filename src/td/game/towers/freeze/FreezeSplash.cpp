/*
 * Builds a splash from a frame list shared by the class, which the first constructor loads and
 * destroy empties, so that a later one reloads it.
 */
#include "td/game/towers/freeze/FreezeSplash.h"

#include "td/game/towers/Pictures.h"

namespace td::game::towers::freeze {
namespace {

BattleClip::Frames& frames() {
    static BattleClip::Frames list;
    return list;
}

}  // namespace

FreezeSplash::FreezeSplash() {
    if (frames().empty()) frames() = Pictures::list("towers2", "freeze/exp");
    addSimpleSplash(frames());
}

void FreezeSplash::destroy() {
    Splash::destroy();
    frames().clear();
}

}  // namespace td::game::towers::freeze
