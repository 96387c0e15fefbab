/*
 * Draws the tower as one picture chosen by level and takes its shots from the pool. setUp runs
 * initAnimations, where a subclass fills idleAnimations_ through lookUp, before it builds image_
 * from the first list. prepareObjects then stores the level that showFirst and createShot both
 * read.
 */
#include "td/game/towers/drone/BaseDroneTower.h"

#include <string>

#include "platform/display/Image.h"
#include "td/game/Pool.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"

namespace td::game::towers::drone {

void BaseDroneTower::setUp() {
    Tower::setUp();
    animated_ = true;
    fps_ = 10;
    initAnimations();
    const auto* first = idleAnimations_.empty() ? nullptr : &idleAnimations_.front();
    image_ = platform::Image::create(first && !first->empty() ? first->front() : nullptr);
    image_->setTouchable(false);
    image_->setPosition(X0, Y0);
}

void BaseDroneTower::lookUp(std::initializer_list<std::uint32_t> sets) {
    // A repeated call would otherwise append the sets again and break the match between list index
    // and level.
    if (!idleAnimations_.empty()) return;
    for (std::uint32_t k : sets)
        idleAnimations_.push_back(Pictures::list("towers2", "drone/close" + std::to_string(k) + "/"));
}

void BaseDroneTower::showFirst() {
    if (!image_ || idleAnimations_.empty()) return;
    // Levels past the last list reuse it: with two lists, level 5 picks index 1. The empty check
    // above keeps size() - 1 from wrapping.
    const auto& frames =
        idleAnimations_[level_ < idleAnimations_.size() ? level_ : idleAnimations_.size() - 1];
    if (!frames.empty() && image_->texture() != frames.front()) image_->setTexture(frames.front());
}

void BaseDroneTower::animate() {
    showFirst();
}

void BaseDroneTower::prepareObjects(std::uint32_t level, std::uint32_t) {
    objects_.clear();
    level_ = level;
    showFirst();
    if (image_) {
        image_->readjustSize();
        objects_.push_back(image_);
    }
}

void BaseDroneTower::idle() {
    prepareObjects(0, 0);
    Tower::idle();
}

std::shared_ptr<Shot> BaseDroneTower::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    return Pool::getInstance().getShot(static_cast<int>(id_), getX() - 5, getY() - 30, damage, target,
                                       level_);
}

void BaseDroneTower::destroy() {
    Tower::destroy();
    // Once emptied, the lists can be filled again by lookUp.
    idleAnimations_.clear();
    image_.reset();
}

}  // namespace td::game::towers::drone
