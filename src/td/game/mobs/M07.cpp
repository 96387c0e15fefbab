#include "td/game/mobs/M07.h"

#include <string>

#include "platform/display/Image.h"
#include "td/game/mobs/MobUtils.h"

namespace td::game::mobs {

M07::M07(const MobGeometry& geometry) : Mob(MobUtils::M07_ID, geometry) {}

void M07::setUp() {
    Mob::setUp();
    if (expUpLeft_.empty()) return;
    exp_ = platform::Image::create(expUpLeft_.front());
    exp_->setPosition(EXP_X, EXP_Y);
}

void M07::initData() {
    Mob::initData();
    expUpLeft_ = MobUtils::getMovementVector(getId(), std::string(MobUtils::EXP_UP_LEFT));
}

double M07::calculateRealSpeed() const {
    // Without walk frames (no atlas loaded) there are no bursts to time: it walks steadily.
    if (sequenceLength(getDirection()) == 0) return Mob::calculateRealSpeed();
    std::uint32_t f = getFrameCounter();
    if ((f >= 2 && f <= 4) || (f >= 8 && f <= 10)) return Mob::calculateRealSpeed();
    return 0;
}

void M07::selectAction(std::uint32_t frame) {
    Mob::selectAction(frame);
    if (getState() != DIE) return;
    // One explosion for every direction.
    currentExp_ = expUpLeft_;
    expFrameCounter_ = 0;
}

void M07::internalRender() {
    Mob::internalRender();
    // Only a final death explodes; a fall with a life left only breaks the walker down.
    if (getState() != DIE || getLifes() > 0 || getFrameCounter() < EXP_START) return;
    if (expFrameCounter_ >= currentExp_.size()) {
        takeOffExplosion();
        expFrameCounter_ = 0;
    } else {
        refresh();
    }
}

void M07::refresh() {
    if (!exp_) return;
    const auto& frame = currentExp_[expFrameCounter_];
    if (exp_->texture() != frame) {
        exp_->setTexture(frame);
        exp_->readjustSize();
    }
    if (exp_->parent() != this) addChild(exp_);
    ++expFrameCounter_;
}

bool M07::isExplosionShown() const {
    return exp_ && exp_->parent() == this;
}

void M07::takeOffExplosion() {
    if (isExplosionShown()) removeChild(exp_.get());
}

void M07::release() {
    // A die sequence shorter than the explosion leaves it on the body: it goes with the corpse
    // at the latest, so the next life starts without it.
    takeOffExplosion();
    expFrameCounter_ = 0;
    currentExp_.clear();
    Mob::release();
}

void M07::destroy() {
    takeOffExplosion();
    Mob::destroy();
    expUpLeft_.clear();
    currentExp_.clear();
    exp_.reset();
}

}  // namespace td::game::mobs
