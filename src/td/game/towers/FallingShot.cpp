/*
 * Moves a shot in two phases, a climb and a fall, one step for each handleFly call. prepareFlight
 * resets what the previous flight turned or moved, and the climb ends once the shot is above
 * minY_. The landing point is fixed at that turn, so a target that walks on afterwards is not
 * followed.
 */
#include "td/game/towers/FallingShot.h"

#include <cmath>
#include <numbers>

#include "td/game/IBreakable.h"
#include "td/game/Pool.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/towers/Splash.h"

namespace td::game::towers {

FallingShot::FallingShot(int id) : Shot(id) {}

void FallingShot::prepareFlight(std::uint32_t level, double x, double y, double damage,
                                const std::shared_ptr<IBreakable>& target, float clipX) {
    splash_ = Pool::getInstance().getSplash(id_, 0);
    if (splash_) splash_->setPosition(-7, -180);
    down_ = false;
    if (shot_) {
        shot_->setRotation(0);
        shot_->setX(clipX);
    }
    speed_ = static_cast<std::uint32_t>(SPEED_UP);
    startY_ = y;
    targetY_ = y;
    Shot::prepare(level, x, y, damage, target);
}

bool FallingShot::isInRange2(double tx, double ty, double rx, double ry) const {
    // A falling shot's own y runs 175 below the point it strikes: for a target at y 300 it hits
    // near y 475, and the range test is centred near 300.
    double cy = down_ ? getY() - DOWN_Y_OFFSET : getY();
    return ShootingObject::inEllipse(tx - getX(), ty - cy, rx, ry);
}

void FallingShot::handleFly() {
    auto keep = self<FallingShot>();
    if (!down_) {
        setY(getY() - speed_);
        if (getY() < minY_) {
            // Over the top: the point the target stands on now is where the shot falls.
            if (auto target = getMob()) {
                setX(target->getTargetX());
                targetY_ = target->getTargetY();
            } else {
                // With no target left, x stays as it is and the shot comes down at its launch
                // height.
                targetY_ = startY_;
            }
            if (shot_) {
                shot_->setRotation(static_cast<float>(std::numbers::pi));
                shot_->setX(shot_->x() + 119);
            }
            speed_ = static_cast<std::uint32_t>(SPEED_DOWN);
            down_ = true;
        }
        return;
    }
    // A gap of less than one step counts as arrival. For a landing at 475, y 430 is 45 away and
    // moves on to 465, where the gap of 10 is below 35 and the hit follows.
    if (std::abs(getY() - (targetY_ + DOWN_Y_OFFSET)) < speed_) {
        prepareHit();
    } else {
        setY(getY() + speed_);
    }
}

}  // namespace td::game::towers
