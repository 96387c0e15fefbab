/*
 * Runs a base dome: a body picture that loops all the time and a flash laid over it for four steps
 * after a shot. createShot only raises a flag; the next animate puts the flash on screen, and a
 * later one takes it off. setUp creates the images that animate and prepareObjects use, so it has
 * to come before them.
 */
#include "td/game/towers/base/Dome.h"

#include "platform/display/Image.h"
#include "td/game/Ellipse.h"
#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::base {

Dome::Dome(bool leftGate) : Tower(TowerUtils::DOME_ID), leftGate_(leftGate) {}

void Dome::setUp() {
    Tower::setUp();
    animated_ = true;
    fps_ = 10;
    bigAnimation_ = Pictures::list("pack1", leftGate_ ? "base/small/" : "base/small2/");
    fireAnimation_ = Pictures::list("pack1", "base/fire/");
    big_ = platform::Image::create(bigAnimation_.empty() ? nullptr : bigAnimation_.front());
    big_->setTouchable(false);
    big_->setPosition(leftGate_ ? -21.0f : -18.0f, leftGate_ ? -96.0f : -95.0f);
    fire_ = platform::Image::create(fireAnimation_.empty() ? nullptr : fireAnimation_.front());
    fire_->setTouchable(false);
    fire_->setPosition(leftGate_ ? -31.0f : -26.0f, leftGate_ ? -102.0f : -101.0f);
    auraBarOffset_ = leftGate_ ? maps::Coordinate(-3, -102) : maps::Coordinate(2, -101);
    objects_ = {big_};
}

void Dome::init() {
    fireCounter_ = 0;
    fireState_ = false;
    if (fire_) fire_->removeFromParent();
    Tower::init();
    // Set after Tower::init so that nothing done there can replace it.
    zpriority_ = Priority::NO_PRIORITY;
}

void Dome::prepareObjects(std::uint32_t, std::uint32_t) {
    objects_ = {big_};
}

void Dome::showRange() {
    if (!ellipse_) return;
    addEllipse();
    ellipse_->setPosition(getX(), getY());
}

void Dome::animate() {
    // Calls that find fireCounter_ at 0, 1, 2 or 3 show the flash; the next finds 4 and ends it. A
    // shot fired meanwhile does not restart the count, and with fewer than four pictures the last
    // one stays up.
    if (fireCounter_ == 4) {
        fire_->removeFromParent();
        fireState_ = false;
        fireCounter_ = 0;
    }
    if (fireState_) {
        if (fire_->parent() != this) addChild(fire_);
        if (fireCounter_ < fireAnimation_.size()) fire_->setTexture(fireAnimation_[fireCounter_]);
        ++fireCounter_;
    }
    // Wraps before drawing: with 6 pictures, index 5 is followed by 0. The second test covers an
    // empty list.
    if (bigCounter_ >= bigAnimation_.size()) bigCounter_ = 0;
    if (bigCounter_ < bigAnimation_.size()) big_->setTexture(bigAnimation_[bigCounter_]);
    ++bigCounter_;
}

std::shared_ptr<Shot> Dome::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    fireState_ = true;
    double sx = leftGate_ ? getX() - 3 : getX() + 5;
    // A left dome at (100, 200) fires from (97, 120), a right one there from (105, 123).
    double sy = leftGate_ ? getY() - 80 : getY() - 77;
    return Pool::getInstance().getShot(static_cast<int>(TowerUtils::DOME_ID), sx, sy, damage, target, 1);
}

void Dome::destroy() {
    Tower::destroy();
    bigAnimation_.clear();
    fireAnimation_.clear();
    big_.reset();
    fire_.reset();
}

}  // namespace td::game::towers::base
