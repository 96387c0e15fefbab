/*
 * Flies a pooled projectile to its target and delivers the damage. prepare clears what the last
 * use left, reserves the damage on the target and puts handleFly on the game clock; handleFly
 * steps towards the target until prepareHit lands the shot, and release ends the use. The target
 * is remembered together with its use count, so a mob object that has since been handed out again
 * is not hit in place of the old one. Effect setters have to run after prepare, which wipes them.
 */
#include "td/game/towers/Shot.h"

#include <algorithm>
#include <cmath>

#include "td/game/GameClock.h"
#include "td/game/IBreakable.h"
#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/towers/ShotField.h"
#include "td/game/towers/Splash.h"
#include "td/game/towers/TowerUtils.h"
#include "td/sound/SoundManager.h"

namespace td::game::towers {

Shot::Shot(int id) : id_(id) {}

std::uint32_t Shot::getZPriority() const {
    return Priority::SHOT_PRIORITY;
}

void Shot::prepare(std::uint32_t level, double x, double y, double damage,
                   const std::shared_ptr<IBreakable>& target) {
    init();
    level_ = level;
    hitValidator_ = false;
    dropHit_ = false;
    if (shot_) {
        addChild(shot_);
        if (auto clip = std::dynamic_pointer_cast<BattleClip>(shot_)) clip->play();
    }
    setPosition(x, y);
    damage_ = damage;
    target_ = target;
    // With no target the count stays 0 and is not compared, since targetValid tests the pointer
    // first.
    targetUse_ = target ? target->getUseCount() : 0;
    poisonTime_ = poisonDamage_ = fireTime_ = fireDamage_ = woundTime_ = woundDamage_ = 0;
    woundSlow_ = 1;
    slowTime_ = shock_ = undressingTime_ = 0;
    reduction_ = 1;
    chain_ = 0;
    chainRx_ = chainRy_ = 0;
    srx_ = sry_ = 0;
    if (target_) target_->setNextHit(damage);
    startFly();
}

void Shot::startFly() {
    // Records that handleFly is on the clock, so that release knows whether it still has to take
    // it off.
    flying_ = true;
    GameClock::add(SHOT_FPS, self<Shot>(), &Shot::handleFly);
}

void Shot::setPoison(std::uint32_t time, double damage) {
    poisonTime_ = time;
    // Damage is kept in whole units: 7.9 becomes 7, and a negative or non-finite value becomes 0.
    poisonDamage_ = ShootingObject::ticks(damage);
}

void Shot::setFire(std::uint32_t time, double damage) {
    fireTime_ = time;
    fireDamage_ = ShootingObject::ticks(damage);
}

void Shot::setWound(std::uint32_t time, double damage, double slow) {
    woundTime_ = time;
    woundDamage_ = ShootingObject::ticks(damage);
    woundSlow_ = slow;
}

void Shot::setUndressing(std::uint32_t time, double reduction) {
    undressingTime_ = time;
    reduction_ = reduction;
}

void Shot::setChain(std::uint32_t chain, double rx, double ry) {
    chain_ = chain;
    chainRx_ = rx;
    chainRy_ = ry;
}

void Shot::setSplash(double rx, double ry) {
    srx_ = rx;
    sry_ = ry;
}

bool Shot::targetValid() const {
    // A count of 4 at firing and 5 now means the same object serves another use, so the pointer
    // alone would not be enough.
    return target_ && !target_->isDestroyed() && target_->getUseCount() == targetUse_;
}

std::shared_ptr<IBreakable> Shot::getMob() const {
    return targetValid() ? target_ : nullptr;
}

bool Shot::isInRange2(double tx, double ty, double rx, double ry) const {
    return ShootingObject::inEllipse(tx - getX(), ty - getY(), rx, ry);
}

bool Shot::isInSplashRange(const IBreakable& mob) const {
    // The target takes the direct hit, so it is left out here. For the others the mob's own extra
    // radius widens the ellipse: radii 40 and 30 with an extra 5 test against 45 and 35.
    if (target_ && &mob == target_.get()) return false;
    double e = mob.getExtraR();
    return isInRange2(mob.getTargetX(), mob.getTargetY(), srx_ + e, sry_ + e);
}

bool Shot::isInChainRange(const IBreakable& mob) const {
    if (target_ && &mob == target_.get()) return false;
    double e = mob.getExtraR();
    return isInRange2(mob.getTargetX(), mob.getTargetY(), chainRx_ + e, chainRy_ + e);
}

void Shot::handleFly() {
    auto keep = self<Shot>();
    if (!targetValid()) {
        // The target's use ended in flight: land here and deliver nothing.
        prepareHit();
        return;
    }
    double tx = target_->getTargetX();
    double ty = target_->getTargetY();
    double dx = std::abs(getX() - tx);
    double dy = std::abs(getY() - ty);
    double d = std::sqrt(dx * dx + dy * dy);
    double step = std::max<std::uint32_t>(speed_, 1);
    // Less than one step away, the shot snaps onto the target. As step is at least 1, this also
    // catches a distance of 0 before the division below.
    if (d < step) {
        setPosition(tx, ty);
        prepareHit();
        return;
    }
    // The step is shared between the axes in proportion to the distance: from (0, 0) to (30, 40) d
    // is 50, so a step of 15 moves the shot to (9, 12).
    double nx = getX() + (tx < getX() ? -1 : 1) * dx * step / d;
    double ny = getY() + (ty < getY() ? -1 : 1) * dy * step / d;
    setPosition(nx, ny);
}

void Shot::deliverSplash(IBreakable& target) {
    auto field = ShotField::get();
    if (!field) return;
    // The victims are gathered before the first hit, so what a hit does to the field cannot change
    // who is picked.
    Targets victims;
    for (const auto& mob : field->getMobs()) {
        if (mob && mob.get() != &target && mob->isAlive() && isInSplashRange(*mob)) victims.push_back(mob);
    }
    for (const auto& mob : victims) {
        mob->setNextHit(damage_);
        mob->hit(*this);
    }
}

void Shot::deliverChain(IBreakable& target) {
    auto field = ShotField::get();
    if (!field) return;
    std::uint32_t sent = 0;
    double x = target.getTargetX();
    double y = target.getTargetY();
    // A shot without an id of its own (negative) asks the pool for the UNKNOWN kind.
    int id = id_ < 0 ? static_cast<int>(TowerUtils::UNKNOWN) : id_;
    for (const auto& mob : field->getMobs()) {
        if (sent >= chain_) break;
        if (!mob || mob.get() == &target || !mob->isAlive() || !isInChainRange(*mob)) continue;
        auto next = Pool::getInstance().getShot(id, x, y, damage_, mob, level_);
        field->addShot(next);
        ++sent;
    }
}

void Shot::prepareHit() {
    auto keep = self<Shot>();
    flying_ = false;
    GameClock::remove(SHOT_FPS, static_cast<Shot*>(this), &Shot::handleFly);
    if (targetValid()) {
        auto target = target_;
        // Splash and direct hit use the full damage; only then is it cut for the chain, so 100
        // sends chain shots of 20.
        if (srx_ != 0) deliverSplash(*target);
        target->hit(*this);
        hitValidator_ = true;
        if (chain_ != 0) {
            damage_ *= CHAIN_MOD;
            deliverChain(*target);
        }
    } else {
        hitValidator_ = true;
        target_.reset();
    }
    if (shot_) {
        if (auto clip = std::dynamic_pointer_cast<BattleClip>(shot_)) clip->stop();
        removeChildren();
    }
    if (!splash_) {
        release();
    } else {
        addChild(splash_);
        std::weak_ptr<Shot> weak = keep;
        std::uint64_t use = getUseCount();
        // The callback may come late, so it holds the shot weakly and releases it only if it is
        // still in the same use.
        splash_->start([weak, use] {
            auto owner = weak.lock();
            if (owner && owner->isBusy() && owner->getUseCount() == use) owner->release();
        });
    }
    // The shot may already be released at this point; `keep` holds the object while its id is
    // read.
    if (id_ >= 0) {
        std::string sound = TowerUtils::getHitSoundId(static_cast<std::uint32_t>(id_));
        if (!sound.empty()) sound::SoundManager::getInstance().playSound(sound);
    }
}

void Shot::release() {
    auto keep = self<Shot>();
    if (auto field = ShotField::get()) field->removeShot(*this);
    if (flying_) {
        flying_ = false;
        GameClock::remove(SHOT_FPS, static_cast<Shot*>(this), &Shot::handleFly);
    }
    // Released before landing, the shot still delivers its hit, unless dropPendingHit forbade it.
    // The flag is set first, so a release nested in the hit does not deliver again.
    if (!hitValidator_ && !dropHit_ && targetValid()) {
        hitValidator_ = true;
        target_->hit(*this);
    }
    target_.reset();
    removeChildren();
    if (splash_) {
        splash_->release();
        splash_.reset();
    }
    PoolableObject::release();
}

void Shot::destroy() {
    PoolableObject::destroy();
    if (auto clip = std::dynamic_pointer_cast<BattleClip>(shot_)) clip->destroy();
    shot_.reset();
    if (splash_) splash_->destroy();
    splash_.reset();
}

}  // namespace td::game::towers
