/*
 * Runs the life of a destructible target from full hit points to its removal. Set-up builds the
 * picture and the health bar, and init fills the hit points and starts the idle loop and the
 * repair clock. Shots then lower the hit points until the last one hands control to a clock that
 * steps the crash clip and finally releases the object. One picture counter serves all three
 * clips, so a change of clip has to consider where the counter stands.
 */
#include "td/game/towers/BreakableObject.h"

#include <algorithm>

#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "td/game/GameClock.h"
#include "td/game/HpBar.h"
#include "td/game/towers/Shot.h"
#include "td/parser/ConfigParser.h"
#include "td/sound/SoundManager.h"

namespace td::game::towers {

void BreakableObject::setUp() {
    ShootingObject::setUp();
    fps_ = 15;
    initAnimations();
    image_ = platform::Image::create(idleAnimation_.empty() ? nullptr : idleAnimation_.front());
    image_->setTouchable(false);
    addChild(image_);
    // With 4 hit pictures the step is 1 / 5 = 0.2: of 100 hit points, a counter at 0 needs a loss
    // above 20 and a counter at 3 a loss above 80. Without hit pictures the step is 1, which no
    // loss exceeds while hit points remain, so the hit sound stays silent too.
    hitStep_ = hitAnimation_.empty() ? 1 : 1.0 / static_cast<double>(hitAnimation_.size() + 1);
    hpBar_ = std::make_shared<HpBar>(HP_BAR_ID, hpBarWidth_);
    hpBar_->setPosition(static_cast<float>(hpBarAt_.getX()), static_cast<float>(hpBarAt_.getY()));
    if (extraR_ > 0 && parser::ConfigParser::getInstance().isDebug()) {
        debugCircle_ = platform::Canvas::create();
        debugCircle_->setTouchable(false);
        debugCircle_->beginFill(DEBUG_COLOR);
        debugCircle_->drawCircle(static_cast<float>(tx_), static_cast<float>(ty_),
                                 static_cast<float>(extraR_));
        debugCircle_->endFill();
        addChild(debugCircle_);
    }
    breakable_ = true;
}

void BreakableObject::show(const BattleClip::Frames& frames, std::size_t index) {
    // An index past the end, an empty clip or a missing image leaves the present picture standing.
    if (index >= frames.size() || !image_) return;
    if (image_->texture() != frames[index]) image_->setTexture(frames[index]);
}

void BreakableObject::animate() {
    if (counter_ >= idleAnimation_.size()) counter_ = 0;
    show(idleAnimation_, counter_);
    ++counter_;
}

void BreakableObject::showHit() {
    show(hitAnimation_, counter_);
    ++counter_;
}

void BreakableObject::hit(Shot& shot) {
    double d = shot.getDamage();
    // The reservation always goes, also for a hit the object ignores.
    nextHit_ -= d;
    // A shot that lands after the hit points are gone stops here, so the crash is not started a
    // second time.
    if (hp_ <= 0) return;
    hp_ -= d;
    refreshHpBar();
    // With H hit pictures the step is 1 / (H + 1), so a counter past the hit pictures never
    // passes this test while hit points remain.
    if (hp_ > 0 && maxHp_ > 0 && 1 - hp_ / maxHp_ > hitStep_ * (counter_ + 1)) {
        if (!hitLabel_.empty()) sound::SoundManager::getInstance().playSound(hitLabel_);
        if (!hitAnimation_.empty()) {
            // The idle loop has to stop, or its next step would replace the hit picture.
            stopAnimation();
            showHit();
        }
    }
    if (hp_ <= 0) {
        if (!crashLabel_.empty()) sound::SoundManager::getInstance().playSound(crashLabel_);
        // The crash clip starts from its first picture, wherever the idle loop or the hit pictures
        // left the counter.
        counter_ = 0;
        breaking_ = true;
        doBeforeCrash();
        stopAnimation();
        crashing_ = true;
        GameClock::add(crashFps_, self<BreakableObject>(), &BreakableObject::crash);
    }
}

// With 3 crash pictures, calls one to three show them, the third also runs onCrashEnd, and the
// fourth releases the object, so the last picture stays for a full step. An empty clip runs
// onCrashEnd in the first call and releases in the second.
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
    // Repair stops at the maximum and does not bring back an object that has reached zero.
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
    breaking_ = lastShown_ = false;
    show(idleAnimation_, 0);
    nextHit_ = 0;
    // Must come before startAnimation, which refuses to run the idle loop without hit points.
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

bool BreakableObject::isHpBarShown() const {
    return hpBar_ && hpBar_->parent() == this;
}

void BreakableObject::refreshHpBar() {
    if (!hpBar_) return;
    // The bar is on display only while the object is damaged but alive.
    if (hp_ <= 0 || hp_ >= maxHp_) {
        if (hpBar_->parent() == this) removeChild(hpBar_.get());
        return;
    }
    hpBar_->update(hp_, maxHp_);
    if (hpBar_->parent() != this) addChild(hpBar_);
}

void BreakableObject::release() {
    if (hpBar_ && hpBar_->parent() == this) removeChild(hpBar_.get());
    stopAnimation();
    if (crashing_) {
        crashing_ = false;
        // Removal names the same rate as the registration in hit, so crashFps_ must not change
        // while a crash is running.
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
    if (hpBar_) {
        hpBar_->removeFromParent();
        hpBar_->destroy();
    }
    hpBar_.reset();
    debugCircle_.reset();
}

}  // namespace td::game::towers
