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

RocketShot::RocketShot() : Shot(static_cast<int>(TowerUtils::GUN3_ID)) {
    for (std::size_t level = 0; level < 2; ++level) {
        if (flight(level).empty())
            flight(level) = Pictures::list("towers", level == 0 ? "gun/rocket5/fly" : "gun/rocket6/fly");
        clips_[level] = std::make_shared<BattleClip>(flight(level), 10, true);
        clips_[level]->setTouchable(false);
        clips_[level]->setPosition(-68, -109);
    }
    minY_ = -clips_[1]->height();
}

void RocketShot::prepare(std::uint32_t level, double x, double y, double damage,
                         const std::shared_ptr<IBreakable>& target) {
    shot_ = clips_[level == 0 ? 0 : 1];
    splash_ = Pool::getInstance().getSplash(static_cast<int>(TowerUtils::GUN3_ID), 0);
    if (splash_) splash_->setPosition(-7, -180);
    down_ = false;
    shot_->setRotation(0);
    shot_->setX(-68);
    speed_ = static_cast<std::uint32_t>(SPEED_UP);
    startY_ = y;
    targetY_ = y;
    Shot::prepare(level, x, y, damage, target);
}

bool RocketShot::isInRange2(double tx, double ty, double rx, double ry) const {
    double cy = down_ ? getY() - DOWN_Y_OFFSET : getY();
    return ShootingObject::inEllipse(tx - getX(), ty - cy, rx, ry);
}

void RocketShot::handleFly() {
    auto keep = self<RocketShot>();
    if (!down_) {
        setY(getY() - speed_);
        if (getY() < minY_) {
            // Over the top: the point the target stands on now is where the rocket falls.
            if (auto target = getMob()) {
                setX(target->getTargetX());
                targetY_ = target->getTargetY();
            } else {
                targetY_ = startY_;
            }
            shot_->setRotation(static_cast<float>(std::numbers::pi));
            shot_->setX(shot_->x() + 119);
            speed_ = static_cast<std::uint32_t>(SPEED_DOWN);
            down_ = true;
        }
        return;
    }
    if (std::abs(getY() - (targetY_ + DOWN_Y_OFFSET)) < speed_) {
        prepareHit();
    } else {
        setY(getY() + speed_);
    }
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
