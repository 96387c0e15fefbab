/*
 * Prepares one flight clip for each of two levels and hands the chosen one to the inherited
 * falling flight. The frames are shared by the class, loaded by the constructor when missing and
 * cleared by destroy.
 */
#include "td/game/towers/gun/RocketShot.h"

#include <cmath>
#include <numbers>

#include "td/game/IBreakable.h"
#include "td/game/Pool.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/towers/Splash.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::gun {
namespace {

BattleClip::Frames& flight(std::size_t level) {
    static BattleClip::Frames frames[2];
    return frames[level];
}

}  // namespace

RocketShot::RocketShot() : FallingShot(static_cast<int>(TowerUtils::GUN3_ID)) {
    for (std::size_t level = 0; level < 2; ++level) {
        if (flight(level).empty())
            flight(level) = Pictures::list("towers", level == 0 ? "gun/rocket5/fly" : "gun/rocket6/fly");
        clips_[level] = std::make_shared<BattleClip>(flight(level), 10, true);
        clips_[level]->setTouchable(false);
        clips_[level]->setPosition(-68, -109);
    }
    // The second clip's height sets the limit for both levels, so this must follow the loop that
    // creates the clips.
    minY_ = -clips_[1]->height();
}

void RocketShot::prepare(std::uint32_t level, double x, double y, double damage,
                         const std::shared_ptr<IBreakable>& target) {
    // Level 0 takes the first clip and any higher level the second, which keeps the index within
    // the two clips.
    shot_ = clips_[level == 0 ? 0 : 1];
    prepareFlight(level, x, y, damage, target, -68);
}

void RocketShot::destroy() {
    Shot::destroy();
    for (auto& clip : clips_) {
        if (clip) clip->destroy();
        clip.reset();
    }
    flight(0).clear();
    flight(1).clear();
}

}  // namespace td::game::towers::gun
