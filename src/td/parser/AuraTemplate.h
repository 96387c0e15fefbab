#pragma once

#include <cstdint>
#include <memory>

namespace td::parser {

// The factors an aura applies to the objects inside it. A tower aura acts on towers, a mob aura
// (of a mob or a breakable map object) on mobs; an upgrade's aura offers factors to a tower aura.
class AuraTemplate {
public:
    void setRadius(double radius) { radius_ = radius; }
    void setRate(double rate) { rate_ = rate; }
    void setDamage(double damage) { damage_ = damage; }
    void setRange(double range) { range_ = range; }
    void setSpeed(double speed) { speed_ = speed; }
    void setArmor(double armor) { armor_ = armor; }
    void setHealth(uint32_t hp, uint32_t time) {
        healthHp_ = hp;
        healthTime_ = time;
    }
    void setForMob(bool on) { forMob_ = on; }
    void setForTower(bool on) { forTower_ = on; }

    double getRadius() const { return radius_; }
    double getRate() const { return rate_; }
    double getDamage() const { return damage_; }
    double getRange() const { return range_; }
    double getSpeed() const { return speed_; }
    double getArmor() const { return armor_; }
    uint32_t getHealthHp() const { return healthHp_; }
    uint32_t getHealthTime() const { return healthTime_; }
    bool isForMob() const { return forMob_; }
    bool isForTower() const { return forTower_; }

    // Copies every value and both flags of the other aura; nothing without one.
    void drop(const AuraTemplate* other);
    // Each value becomes the larger of its own and the other aura's; the flags stay.
    void refresh(const AuraTemplate* other);
    // Back to the neutral values; the flags stay.
    void clean();

private:
    bool forMob_ = false;
    bool forTower_ = false;
    double rate_ = 1;
    double damage_ = 1;
    double range_ = 1;
    double speed_ = 1;
    double armor_ = 1;
    double radius_ = 0;
    uint32_t healthHp_ = 0;
    uint32_t healthTime_ = 0;
};

}  // namespace td::parser
