/*
 * Plays an endless gesture through a list of points, one move() per tick of the battle's clock.
 * start() puts the hand on the first point and registers move(), which glides towards
 * points_[index_], waits on arrival and wraps around at the end. stop() unregisters it and keeps
 * the points.
 */
#include "td/game/ui/tutorial/Hand.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/Singletons.h"

namespace td::game::ui::tutorial {

std::shared_ptr<Hand> Hand::instance_;

std::shared_ptr<Hand> Hand::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Hand>();
        utils::Singletons::enrol(&Hand::resetInstance);
    }
    return instance_;
}

void Hand::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

Hand::Hand() {
    setTouchable(false);
    fps_ = BattleHost::fps();
    // 240 units a second at either frame rate.
    speed_ = 60 / fps_ * 4;
    // The division is a whole-number one: 60 gives 4 and 30 gives 8, but a rate above 60 gives 0,
    // with which the hand would never move.
    if (speed_ == 0) speed_ = 1;
    onTexture_ = Resources::getTexture(Resources::COMMON_UI, "tutorial/handOn");
    offTexture_ = Resources::getTexture(Resources::COMMON_UI, "tutorial/handOff");
    image_ = platform::Image::create(offTexture_);
    image_->setTouchable(false);
    addChild(image_);
}

Hand::~Hand() {
    if (running_) stop();
}

bool Hand::isPressing() const {
    return pressing_;
}

void Hand::show(const std::shared_ptr<platform::Texture>& texture) {
    if (!image_ || !texture) return;
    image_->setTexture(texture);
    image_->readjustSize();
}

platform::Point Hand::target(std::uint32_t index) {
    return points_[index].getPoint(parent());
}

void Hand::start(std::vector<SmartPoint> points) {
    stop();
    points_ = std::move(points);
    index_ = 0;
    waitingCounter_ = 0;
    if (points_.empty()) return;
    const platform::Point first = target(0);
    setPosition(first.x, first.y);
    index_ = 1;
    show(offTexture_);
    pressing_ = false;
    // Without a clock the hand stays at its first point and does not count as running.
    auto clock = BattleHost::get().efm;
    if (!clock) return;
    clock_ = clock;
    clock->addFunction(fps_, self<Hand>(), &Hand::move);
    running_ = true;
}

void Hand::stop() {
    if (!running_) return;
    running_ = false;
    // Uses the clock remembered by start(), since the host may hold another one by now.
    if (auto clock = clock_.lock()) clock->removeFunction(fps_, this, &Hand::move);
    clock_.reset();
}

// With three points, the open hand glides to point 1, closes and waits fps_ ticks, drags to point
// 2, opens and waits again. index_ then wraps to 0, and the next tick jumps back to point 0 and
// sets off anew.
void Hand::move() {
    if (points_.empty()) return;
    if (waitingCounter_ != 0) {
        --waitingCounter_;
        return;
    }
    if (index_ == 0) {
        const platform::Point first = target(0);
        setPosition(first.x, first.y);
        index_ = 1;
    } else if (index_ == 1) {
        show(offTexture_);
        pressing_ = false;
    } else {
        show(onTexture_);
        pressing_ = true;
    }
    if (index_ >= points_.size()) index_ = 0;
    // Asked anew each tick, so a target tied to the battlefield is followed while the camera
    // moves.
    const platform::Point to = target(index_);
    const double dx = to.x - x();
    const double dy = to.y - y();
    const double dist = std::sqrt(dx * dx + dy * dy);
    if (dist < speed_) {
        setPosition(to.x, to.y);
        waitingCounter_ = fps_;
        ++index_;
        if (index_ == 2) {
            show(onTexture_);
            pressing_ = true;
        } else {
            show(offTexture_);
            pressing_ = false;
        }
        if (index_ >= points_.size()) index_ = 0;
        return;
    }
    // dist is at least speed_ here, so it is not zero. At speed 4 with dx = 30 and dy = 40, dist
    // is 50 and the steps are 2.4 and 3.2, rounded to 2 and 3.
    const double stepX = std::round(std::abs(dx) * speed_ / dist);
    const double stepY = std::round(std::abs(dy) * speed_ / dist);
    setPosition(static_cast<float>(x() + (dx < 0 ? -stepX : stepX)),
                static_cast<float>(y() + (dy < 0 ? -stepY : stepY)));
}

void Hand::destroy() {
    stop();
    removeFromParent();
    if (image_) image_->removeFromParent();
    image_.reset();
    onTexture_.reset();
    offTexture_.reset();
    for (auto& point : points_) point.destroy();
    points_.clear();
    // Kept last, as it may drop the final reference to this hand.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::ui::tutorial
