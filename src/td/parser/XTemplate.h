#pragma once

#include <cstdint>
#include <memory>

#include "td/parser/AuraTemplate.h"

namespace td::parser {

// The stat block shared by every shooter (a tower level, a mob's attack, the ray and mine spells,
// a silver-mine level) and every upgrade: rate, damage, range, splash, an optional aura and the
// chance-based hit effects. On an upgrade rate, damage and range are factors and the rest are
// values offered to the shots it improves.
class XTemplate {
public:
    // The hit effects. Every default is the neutral value, and for each field the larger value is
    // the stronger one, so merging effects is a per-field maximum.
    struct Effects {
        double splash = 0;
        double critChance = 0;
        double critDamage = 1;
        double bonusChance = 0;
        uint32_t bonusDamage = 0;
        double shockChance = 0;
        uint32_t shockTime = 0;
        double headshotChance = 0;
        double headshotHp = 0;
        uint32_t chainNumber = 0;
        double chainRange = 0;
        double undressingChance = 0;
        double undressingReduction = 1;
        uint32_t undressingTime = 0;
        double killerChance = 0;
        double killerRate = 1;
        uint32_t killerTime = 0;
        double poisonChance = 0;
        double poisonDamage = 1;
        uint32_t poisonTime = 0;
        double fireChance = 0;
        double fireDamage = 1;
        uint32_t fireTime = 0;
        double woundChance = 0;
        double woundDamage = 1;
        uint32_t woundTime = 0;
        double woundSlow = 1;

        // Each field, on its own, becomes the larger of this and the other value.
        void raiseTo(const Effects& other);
    };

    virtual ~XTemplate() = default;

    void setAura(std::shared_ptr<AuraTemplate> aura) { aura_ = std::move(aura); }
    void setSplash(double radius) { fx_.splash = radius; }
    void setCrit(double chance, double damage);
    void setBonus(double chance, uint32_t damage);
    void setShock(double chance, uint32_t time);
    void setHeadshot(double chance, double hp);
    void setChain(uint32_t number, double range);
    void setPoison(double chance, double damage, uint32_t time);
    void setFire(double chance, double damage, uint32_t time);
    void setWound(double chance, double damage, uint32_t time, double slow);
    void setKiller(double chance, uint32_t time, double rate);
    void setUndressing(double chance, uint32_t time, double reduction);

    double getRate() const { return rate_; }
    double getDamage() const { return damage_; }
    double getRange() const { return range_; }
    double getSplash() const { return fx_.splash; }
    const std::shared_ptr<AuraTemplate>& getAura() const { return aura_; }
    const Effects& getEffects() const { return fx_; }
    double getCritChance() const { return fx_.critChance; }
    double getCritDamage() const { return fx_.critDamage; }
    double getBonusChance() const { return fx_.bonusChance; }
    uint32_t getBonusDamage() const { return fx_.bonusDamage; }
    double getShockChance() const { return fx_.shockChance; }
    uint32_t getShockTime() const { return fx_.shockTime; }
    double getHeadshotChance() const { return fx_.headshotChance; }
    double getHeadshotHp() const { return fx_.headshotHp; }
    uint32_t getChainNumber() const { return fx_.chainNumber; }
    double getChainRange() const { return fx_.chainRange; }
    double getUndressingChance() const { return fx_.undressingChance; }
    double getUndressingReduction() const { return fx_.undressingReduction; }
    uint32_t getUndressingTime() const { return fx_.undressingTime; }
    double getKillerChance() const { return fx_.killerChance; }
    double getKillerRate() const { return fx_.killerRate; }
    uint32_t getKillerTime() const { return fx_.killerTime; }
    double getPoisonChance() const { return fx_.poisonChance; }
    double getPoisonDamage() const { return fx_.poisonDamage; }
    uint32_t getPoisonTime() const { return fx_.poisonTime; }
    double getFireChance() const { return fx_.fireChance; }
    double getFireDamage() const { return fx_.fireDamage; }
    uint32_t getFireTime() const { return fx_.fireTime; }
    double getWoundChance() const { return fx_.woundChance; }
    double getWoundDamage() const { return fx_.woundDamage; }
    uint32_t getWoundTime() const { return fx_.woundTime; }
    double getWoundSlow() const { return fx_.woundSlow; }

protected:
    double rate_ = 1;
    double damage_ = 1;
    double range_ = 1;
    Effects fx_;
    std::shared_ptr<AuraTemplate> aura_;
};

}  // namespace td::parser
