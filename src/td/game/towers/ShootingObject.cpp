/*
 * Gives an object its range, its reload clock and its shots, all driven by a template and scaled
 * by the auras that reach it. Starting the animation works out radius and shot time, starts the
 * counter and announces the object's own aura; release undoes this. The counter runs shotCounter_
 * down to zero, canShoot then turns true, and shoot picks targets, builds a shot for each through
 * getShot and winds the counter up again. Subclasses supply the actual projectile in createShot.
 */
#include "td/game/towers/ShootingObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/device/Random.h"
#include "td/game/AuraEvent.h"
#include "td/game/BattleHost.h"
#include "td/game/GameClock.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/towers/Aura.h"
#include "td/game/towers/AuraHandler.h"
#include "td/game/towers/Shot.h"
#include "td/parser/ShootingTemplate.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"

namespace td::game::towers {
namespace {

// Range radii of one cell: half a cell's width and height, widened by the range factor.
constexpr double RANGE_X = 34 * 1.264;
constexpr double RANGE_Y = 17 * 1.264;

// One gameplay draw: passes when the number is at most the chance; a chance of 0 never passes.
bool passes(double chance) {
    // Drawn before the chance is looked at, so a chance of 0 uses up a number from the gameplay
    // sequence as well.
    double r = platform::Random::gameplay().next();
    return chance > 0 && r <= chance;
}

// A combined factor, 1 when it is not a positive finite number.
double factor(double value) {
    return value > 0 && std::isfinite(value) ? value : 1;
}

}  // namespace

std::uint32_t ShootingObject::ticks(double value) {
    // Written as a negation so that NaN also gives 0. Fractions are cut off, 7.9 becoming 7, and
    // the clamp below avoids an undefined conversion of values too large for the type.
    if (!(value > 0)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

bool ShootingObject::inEllipse(double dx, double dy, double rx, double ry) {
    auto term = [](double d, double r) {
        // A radius of 0 would divide by zero; instead, only a point with no offset on that axis
        // can still be inside.
        if (r > 0) return (d / r) * (d / r);
        return d == 0 ? 0.0 : std::numeric_limits<double>::infinity();
    };
    return term(dx, rx) + term(dy, ry) <= 1;
}

void ShootingObject::setUp() {
    SelectingObject::setUp();
    rangeOffset_ = auraOffset_ = auraBarOffset_ = auraBackOffset_ = maps::Coordinate(0, 0);
    auraBackMod_ = 1;
    shotCounter_ = 0;
    auraHandler_ = createAuraHandler();
    // The tick rate and the shortest shot time are shared by the whole class: 15 ticks a second
    // and 1 tick at 30 frames, otherwise 10 and 2.
    bool slow = BattleHost::fps() == 30;
    COUNTER_FPS = slow ? 15 : 10;
    MIN_SHOT_TIME = slow ? 1 : 2;
    if (!utils::Singletons::isEnrolled(&ShootingObject::resetCounters))
        utils::Singletons::enrol(&ShootingObject::resetCounters);
}

void ShootingObject::resetCounters() {
    COUNTER_FPS = 10;
    MIN_SHOT_TIME = 2;
}

bool ShootingObject::hasRate() const {
    return template_ && template_->getRate() > 0;
}

std::shared_ptr<AuraHandler> ShootingObject::createAuraHandler() {
    return std::make_shared<AuraHandler>();
}

std::shared_ptr<Aura> ShootingObject::createAura() {
    return template_ && template_->getAura() ? std::make_shared<Aura>(template_->getAura()) : nullptr;
}

bool ShootingObject::isAuraSuitable(const Aura& aura) const {
    // An object gets no bonus from the aura it gives out itself.
    if (&aura == aura_.get()) return false;
    return aura.covers(getX() + rangeOffset_.getX(), getY() + rangeOffset_.getY());
}

void ShootingObject::refreshAuraBar(std::uint32_t bonus) {
    if (auraHandler_) auraHandler_->showBonus(bonus);
}

void ShootingObject::placeAura(double rx, double ry) {
    if (aura_) aura_->init(*this, rx, ry);
}

void ShootingObject::init() {
    if (auraHandler_) auraHandler_->init(*this);
    if (template_ && template_->getAura()) aura_ = createAura();
    if (aura_) {
        // The radii must be ready before the aura is placed, because an aura radius of 0 means the
        // shooter's own range. A radius of 2 gives 2 * 42.976 = 85.952 across and 42.976 down.
        calculateRadius();
        double r = template_->getAura()->getRadius();
        if (r != 0) {
            placeAura(RANGE_X * r, RANGE_Y * r);
        } else {
            placeAura(rx_, ry_);
        }
    }
    SelectingObject::init();
}

void ShootingObject::startAnimation() {
    SelectingObject::startAnimation();
    calculateRadius();
    calculateShotTime();
    // The first shot has to wait for a full reload.
    shotCounter_ = shotTime_;
    if (hasRate()) startCounter();
    if (auraHandler_) auraHandler_->start();
    if (aura_) {
        AuraEvent event(AuraEvent::ADD_AURA, aura_);
        TowerDispatcher::getInstance()->dispatchEvent(event);
    }
}

void ShootingObject::release() {
    // A bonus left over would carry into the next use and keep calculateShotTime from setting the
    // normal shot time.
    bonusTime_ = 0;
    stopCounter();
    if (auraHandler_) auraHandler_->stop();
    if (aura_) {
        AuraEvent event(AuraEvent::REMOVE_AURA, aura_);
        TowerDispatcher::getInstance()->dispatchEvent(event);
    }
    SelectingObject::release();
}

void ShootingObject::destroy() {
    SelectingObject::destroy();
    aura_.reset();
    if (auraHandler_) auraHandler_->destroy();
    auraHandler_.reset();
    template_.reset();
}

void ShootingObject::handleCounter() {
    if (shotCounter_ > 0) --shotCounter_;
    if (bonusTime_ > 0) {
        --bonusTime_;
        if (bonusTime_ == 0) {
            refreshAuraBar(0);
            // The bonus must already be at 0 here, since calculateShotTime keeps the shortened
            // time while it runs.
            calculateShotTime();
        }
    }
}

void ShootingObject::calculateShotTime() {
    double a = auraHandler_ ? factor(auraHandler_->getRate()) : 1;
    if (bonusTime_ == 0) {
        double rate = template_ ? template_->getRate() : 0;
        // At 10 ticks a second, a rate of 2 and an aura factor of 1.25 give 10 / 2 / 1.25 = 4
        // ticks. A rate of 8 gives 1, which the minimum below raises to 2.
        shotTime_ = rate > 0 ? ticks(static_cast<double>(COUNTER_FPS) / rate / a) : 0;
    }
    shotTime_ = std::max(shotTime_, MIN_SHOT_TIME);
}

void ShootingObject::startCounter() {
    counting_ = true;
    GameClock::add(COUNTER_FPS, self<ShootingObject>(), &ShootingObject::handleCounter);
}

void ShootingObject::stopCounter() {
    if (!counting_) return;
    counting_ = false;
    // Both rates: the class-wide rate may have changed since the counter was started.
    GameClock::remove(10, this, &ShootingObject::handleCounter);
    GameClock::remove(15, this, &ShootingObject::handleCounter);
}

void ShootingObject::calculateRadius() {
    double b = auraHandler_ ? factor(auraHandler_->getRange()) : 1;
    double range = template_ ? template_->getRange() : 0;
    rx_ = range * RANGE_X * b;
    ry_ = range * RANGE_Y * b;
}

bool ShootingObject::canShoot() const {
    return shotCounter_ == 0 && hasRate();
}

bool ShootingObject::isInRange2(double tx, double ty, double radiusX, double radiusY) const {
    return inEllipse(tx - getX() - rangeOffset_.getX(), ty - getY() - rangeOffset_.getY(), radiusX, radiusY);
}

bool ShootingObject::isInRange(const IBreakable& target) const {
    double e = target.getExtraR();
    // The target's extra radius widens both axes by the same amount, so a large target is reached
    // before its centre is in range.
    return isInRange2(target.getTargetX(), target.getTargetY(), rx_ + e, ry_ + e);
}

bool ShootingObject::isMobShootable(const IBreakable& target) const {
    return target.isBreakable() && target.isAlive() && isInRange(target);
}

std::shared_ptr<Shot> ShootingObject::createShot(double, const std::shared_ptr<IBreakable>&) {
    return nullptr;
}

void ShootingObject::playShotSound() {
    if (soundLabel_.empty()) return;
    sound::SoundManager::getInstance().playSound(soundLabel_);
}

std::shared_ptr<Shot> ShootingObject::getShot(const std::shared_ptr<IBreakable>& target) {
    if (!template_ || !target) return nullptr;
    const parser::ShootingTemplate& t = *template_;
    const game::Attack* attack = t.getAttack().get();
    double damage = 0;
    bool headshot = false;
    if (!target->isBoss()) {
        // The number is drawn before the hit points are checked, so the draw does not depend on
        // the target's health. A boss skips the draw altogether.
        bool drawn = passes(t.getHeadshotChance());
        double maxHp = target->getMaxHp();
        // The limit is a share of the maximum: at 0.2, a target of 500 qualifies with 100 or less
        // left. The damage is then the full 500, with neither armour nor a critical draw.
        if (drawn && maxHp > 0 && target->getHp() / maxHp <= t.getHeadshotHp()) {
            headshot = true;
            damage = maxHp;
        }
    }
    if (!headshot) {
        if (passes(t.getCritChance())) {
            // A critical hit ignores armour: damage 20 with a multiplier of 3 gives 60, while an
            // ordinary hit on an armour factor of 0.5 gives 10.
            damage = t.getDamage() * t.getCritDamage();
        } else {
            damage = t.getDamage() * target->getArmor(attack);
        }
    }
    if (passes(t.getBonusChance())) damage += t.getBonusDamage();
    // The aura scales the bonus damage too: (10 + 5) * 1.2 = 18.
    damage *= auraHandler_ ? factor(auraHandler_->getDamage()) : 1;

    auto shot = createShot(damage, target);
    if (!shot) return nullptr;
    shot->setSplash(t.getSplash() * 34, t.getSplash() * 17);
    shot->setChain(t.getChainNumber(), t.getChainRange() * 34, t.getChainRange() * 17);
    shot->setSlowTime(t.getSlowTime());
    if (passes(t.getPoisonChance())) shot->setPoison(t.getPoisonTime(), t.getPoisonDamage());
    if (passes(t.getFireChance())) shot->setFire(t.getFireTime(), t.getFireDamage());
    if (passes(t.getWoundChance())) shot->setWound(t.getWoundTime(), t.getWoundDamage(), t.getWoundSlow());
    if (passes(t.getShockChance())) shot->setShock(t.getShockTime());
    if (passes(t.getUndressingChance()))
        shot->setUndressing(t.getUndressingTime(), t.getUndressingReduction());

    if (target->willBeDead() && passes(t.getKillerChance())) {
        // The killer time is in milliseconds: 3000 at 10 ticks a second is 30 ticks.
        bonusTime_ = ticks(static_cast<double>(COUNTER_FPS) * t.getKillerTime() / 1000);
        refreshAuraBar(bonusTime_);
        double killerRate = t.getKillerRate();
        // A divisor that is not a positive finite number leaves the shot time as it is.
        if (killerRate > 0 && std::isfinite(killerRate)) {
            shotTime_ = std::max(ticks(shotTime_ / killerRate), MIN_SHOT_TIME);
        }
    }
    return shot;
}

Shots ShootingObject::shoot(const Targets& targets) {
    Shots shots;
    if (!template_) return shots;
    const game::Attack* attack = template_->getAttack().get();
    const std::uint32_t n = template_->getMultiShots();
    std::vector<const IBreakable*> chosen;
    bool firstPass = true;
    std::uint32_t k = 0;
    while (k < n) {
        const std::shared_ptr<IBreakable>* pick = nullptr;
        double best = 0;
        for (const auto& candidate : targets) {
            if (!candidate) continue;
            // A candidate that could not become the pick needs no eligibility test.
            double priority = candidate->getPriority();
            // Ties go to the earlier candidate, so priorities 3, 5, 5 pick the second. A pick of
            // priority 0 leaves best at 0 and gives way to a later eligible candidate.
            if (!(best == 0 || best < priority)) continue;
            if (std::find(chosen.begin(), chosen.end(), candidate.get()) != chosen.end()) continue;
            if (firstPass && !candidate->isPreferable(attack)) continue;
            if (!isMobShootable(*candidate)) continue;
            pick = &candidate;
            best = priority;
        }
        if (pick) {
            chosen.push_back(pick->get());
            if (auto shot = getShot(*pick)) shots.push_back(std::move(shot));
        }
        ++k;
        // The first pass takes preferable targets, the second fills the remaining places from all
        // others. With 3 shots and 1 target found, k goes back from 3 to 1 and two more tries
        // follow; with 3 found the loop ends.
        if (firstPass && k == n) {
            firstPass = false;
            k = static_cast<std::uint32_t>(chosen.size());
        }
    }
    if (!shots.empty()) {
        // The reload uses the shot time as it stands after getShot, so a killer bonus won by this
        // volley already shortens it. Without a shot the counter stays untouched and the object
        // remains ready.
        shotCounter_ = shotTime_;
        playShotSound();
    }
    return shots;
}

}  // namespace td::game::towers
