#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "td/game/Attack.h"
#include "td/game/IBreakable.h"
#include "td/game/Pool.h"
#include "td/game/PoolableObject.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/ShotField.h"
#include "td/parser/ShootingTemplate.h"

namespace td::game::testing {

// What a target saw of one landed shot.
struct Hit {
    double damage;
    std::uint32_t poisonTime, poisonDamage, fireTime, fireDamage, woundTime, woundDamage, shock, slow,
        undressingTime;
    double woundSlow, reduction;
};

// A target standing still: hit points, a reservation, a priority and a kind. Dies at 0.1 hp
// like a mob; a dying target ignores a hit but still takes its damage off the reservation.
class FakeMob : public PoolableObject, public IBreakable {
public:
    double hp = 100, maxHp = 100, reserved = 0, priority = 1, armor = 1, extraR = 0;
    bool mech = false, boss = false;
    std::vector<Hit> hits;

    static std::shared_ptr<FakeMob> at(double x, double y, double priority = 1) {
        auto mob = PoolableObject::create<FakeMob>();
        mob->init();
        mob->setPosition(x, y);
        mob->priority = priority;
        return mob;
    }

    double getHp() const override { return std::max(hp, 0.0); }
    double getMaxHp() const override { return maxHp; }
    double getRepair() const override { return 0; }
    bool isAlive() const override { return hp > 0.1; }
    bool willBeDead() const override { return hp - reserved <= 0.1; }
    bool isBreakable() const override { return isBusy(); }
    void setNextHit(double damage) override { reserved += damage; }
    double getPriority() const override { return priority; }
    bool isPreferable(const Attack* attack) const override {
        if (!attack || attack->isChaos()) return true;
        return attack->isMechanic() ? mech : !mech;
    }
    double getArmor(const Attack*) const override { return armor; }
    void hit(towers::Shot& shot) override {
        reserved -= shot.getDamage();
        if (!isAlive()) return;
        hp -= shot.getDamage();
        hits.push_back({shot.getDamage(), shot.getPoisonTime(), shot.getPoisonDamage(), shot.getFireTime(),
                        shot.getFireDamage(), shot.getWoundTime(), shot.getWoundDamage(), shot.getShock(),
                        shot.getSlowTime(), shot.getUndressingTime(), shot.getWoundSlow(),
                        shot.getReduction()});
    }
    std::int32_t getTargetX() const override { return static_cast<std::int32_t>(getX()); }
    std::int32_t getTargetY() const override { return static_cast<std::int32_t>(getY()); }
    double getExtraR() const override { return extraR; }
    bool isBoss() const override { return boss; }
};

// A shooting kind for the tests: it fires the plain shot at its target's own point.
class TestShooter : public towers::ShootingObject {
public:
    std::shared_ptr<parser::ShootingTemplate> shooting;
    int setUpHooks = 0;

    static std::shared_ptr<TestShooter> with(std::shared_ptr<parser::ShootingTemplate> t, double x = 0,
                                             double y = 0) {
        auto shooter = PoolableObject::create<TestShooter>();
        shooter->shooting = t;
        shooter->setTemplate(t);
        shooter->init();
        shooter->setPosition(x, y);
        return shooter;
    }
    std::shared_ptr<towers::Shot> createShot(double damage,
                                             const std::shared_ptr<IBreakable>& target) override {
        return Pool::getInstance().getShot(99, getX(), getY(), damage, target);
    }
    using ShootingObject::rangeOffset_;
    using ShootingObject::setTemplate;
};

// A tower template of an attack kind with the given rate, damage and range.
inline std::shared_ptr<parser::ShootingTemplate> shooting(const char* attack, double rate,
                                                          std::uint32_t damage, double range) {
    return std::make_shared<parser::ShootingTemplate>(std::make_shared<Attack>(attack), rate, damage, range);
}

// The battlefield as landing shots see it: mobs in play, and the shots chain hits add.
class TestField : public towers::ShotField {
public:
    Targets mobs;
    Shots added;
    int removed = 0;
    Targets getMobs() const override { return mobs; }
    void addShot(const std::shared_ptr<towers::Shot>& shot) override { added.push_back(shot); }
    void removeShot(const towers::Shot&) override { ++removed; }

    static std::shared_ptr<TestField> install() {
        auto field = std::make_shared<TestField>();
        towers::ShotField::set(field);
        return field;
    }
};

}  // namespace td::game::testing
