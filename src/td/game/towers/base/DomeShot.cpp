/*
 * Builds a dome's projectile around a looping clip, with a picture list that is loaded once and
 * shared by the shots, and takes a splash from the pool for each use.
 */
#include "td/game/towers/base/DomeShot.h"

#include "td/game/Pool.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Splash.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::base {
namespace {

BattleClip::Frames& shotFrames() {
    static BattleClip::Frames frames;
    return frames;
}

}  // namespace

DomeShot::DomeShot() : Shot(static_cast<int>(TowerUtils::DOME_ID)) {
    if (shotFrames().empty()) shotFrames() = Pictures::list("pack1", "base/shot/");
    auto clip = std::make_shared<BattleClip>(shotFrames(), 20, true);
    // Centres the clip on the shot's own origin: a picture 40 wide starts at x = -20.
    clip->setPosition(-clip->width() / 2, -clip->height() / 2);
    clip->setTouchable(false);
    shot_ = clip;
}

void DomeShot::prepare(std::uint32_t level, double x, double y, double damage,
                       const std::shared_ptr<IBreakable>& target) {
    splash_ = Pool::getInstance().getSplash(static_cast<int>(TowerUtils::DOME_ID), 0);
    Shot::prepare(level, x, y, damage, target);
}

void DomeShot::destroy() {
    Shot::destroy();
    // The list is shared, so the next shot constructed after this loads it again.
    shotFrames().clear();
}

}  // namespace td::game::towers::base
