#include "td/game/towers/BreakableObject.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "td/game/GameClock.h"
#include "td/game/towers/Shot.h"
#include "td/sound/SoundManager.h"

namespace td::game::towers {

void BreakableObject::setUp() {
    ShootingObject::setUp();
    fps_ = 15;
    initAnimations();
    image_ = platform::Image::create(idleAnimation_.empty() ? nullptr : idleAnimation_.front());
    image_->setTouchable(false);
    addChild(image_);
    hitStep_ = hitAnimation_.empty() ? 1 : 1.0 / static_cast<double>(hitAnimation_.size() + 1);
    breakable_ = true;
}

void BreakableObject::show(const BattleClip::Frames& frames, std::size_t index) {
    if (index >= frames.size() || !image_) return;
    if (image_->texture() != frames[index]) image_->setTexture(frames[index]);
}

void BreakableObject::animate() {
    if (counter_ >= idleAnimation_.size()) counter_ = 0;
    show(idleAnimation_, counter_);
    ++counter_;
}

void BreakableObject::showHit() {
    show(hitAnimation_, hitCounter_);
    ++hitCounter_;
}

void BreakableObject::hit(Shot& shot) {
    double d = shot.getDamage();
    // The reservation always goes, also for a hit the object ignores.
    nextHit_ -= d;
    if (hp_ <= 0) return;
    hp_ -= d;
    refreshHpBar();
    if (hp_ > 0 && maxHp_ > 0 && 1 - hp_ / maxHp_ > hitStep_ * (hitCounter_ + 1)) {
        if (!hitLabel_.empty()) sound::SoundManager::getInstance().playSound(hitLabel_);
        if (!hitAnimation_.empty() && hitCounter_ < hitAnimation_.size()) {
            stopAnimation();
            showHit();
        }
    }
    if (hp_ <= 0) {
        if (!crashLabel_.empty()) sound::SoundManager::getInstance().playSound(crashLabel_);
        hpBarShown_ = false;
        counter_ = 0;
        breaking_ = true;
        doBeforeCrash();
        stopAnimation();
        crashing_ = true;
        GameClock::add(crashFps_, self<BreakableObject>(), &BreakableObject::crash);
    }
}

void BreakableObject::crash() {
    auto keep = self<BreakableObject>();
    if (lastShown_) {
        release();
        return;
    }
    show(crashAnimation_, counter_);
    if (counter_ < crashAnimation_.size()) ++counter_;
    if (counter_ >= crashAnimation_.size()) {
        lastShown_ = true;
        onCrashEnd();
    }
}

void BreakableObject::repair() {
    if (hp_ > 0 && hp_ < maxHp_) {
        hp_ = std::min(maxHp_, hp_ + getRepair());
        refreshHpBar();
    }
}

std::int32_t BreakableObject::getTargetX() const {
    return static_cast<std::int32_t>(getX() + tx_);
}

std::int32_t BreakableObject::getTargetY() const {
    return static_cast<std::int32_t>(getY() + ty_);
}

void BreakableObject::init() {
    PoolableObject::init();
    counter_ = 0;
    hitCounter_ = 0;
    breaking_ = lastShown_ = false;
    show(idleAnimation_, 0);
    nextHit_ = 0;
    hp_ = maxHp_ = getObjectHp();
    animated_ = idleAnimation_.size() > 1;
    startAnimation();
    refreshHpBar();
    if (getRepair() > 0) {
        repairing_ = true;
        GameClock::add(REPAIR_FPS, self<BreakableObject>(), &BreakableObject::repair);
    }
}

void BreakableObject::startAnimation() {
    // The idle loop never comes back while the object is breaking.
    if (animated_ && hp_ > 0) AnimatedObject::startAnimation();
}

void BreakableObject::refreshHpBar() {
    hpBarShown_ = !(hp_ <= 0 || hp_ == maxHp_);
}

void BreakableObject::release() {
    hpBarShown_ = false;
    stopAnimation();
    if (crashing_) {
        crashing_ = false;
        GameClock::remove(crashFps_, static_cast<BreakableObject*>(this), &BreakableObject::crash);
    }
    if (repairing_) {
        repairing_ = false;
        GameClock::remove(REPAIR_FPS, static_cast<BreakableObject*>(this), &BreakableObject::repair);
    }
    PoolableObject::release();
}

void BreakableObject::destroy() {
    ShootingObject::destroy();
    idleAnimation_.clear();
    hitAnimation_.clear();
    crashAnimation_.clear();
    image_.reset();
}

}  // namespace td::game::towers
