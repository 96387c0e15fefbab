/*
 * Fills and merges the hit effects held in a stat block. The setters write the linked values of
 * one effect together and overwrite whatever was there, with no range check. Effects::raiseTo
 * instead combines two complete sets and can only keep or increase a number. An effect that was
 * never set still holds its neutral default, so merging it in changes nothing unless the receiver
 * holds less than neutral.
 */
#include "td/parser/XTemplate.h"

#include <algorithm>

namespace td::parser {

// Fields are compared singly, so a result can mix both sources: critChance 0.2 with critDamage 3,
// raised to 0.5 with 2, gives 0.5 with 3. A field added to Effects needs its own line here, or the
// other value is dropped.
void XTemplate::Effects::raiseTo(const Effects& o) {
    // A NaN in `theirs` loses the comparison and leaves `mine` as it was, but a NaN already in
    // `mine` stays.
    auto up = [](auto& mine, auto theirs) { mine = std::max(mine, theirs); };
    up(splash, o.splash);
    up(critChance, o.critChance);
    up(critDamage, o.critDamage);
    up(bonusChance, o.bonusChance);
    up(bonusDamage, o.bonusDamage);
    up(shockChance, o.shockChance);
    up(shockTime, o.shockTime);
    up(headshotChance, o.headshotChance);
    up(headshotHp, o.headshotHp);
    up(chainNumber, o.chainNumber);
    up(chainRange, o.chainRange);
    up(undressingChance, o.undressingChance);
    up(undressingReduction, o.undressingReduction);
    up(undressingTime, o.undressingTime);
    up(killerChance, o.killerChance);
    up(killerRate, o.killerRate);
    up(killerTime, o.killerTime);
    up(poisonChance, o.poisonChance);
    up(poisonDamage, o.poisonDamage);
    up(poisonTime, o.poisonTime);
    up(fireChance, o.fireChance);
    up(fireDamage, o.fireDamage);
    up(fireTime, o.fireTime);
    up(woundChance, o.woundChance);
    up(woundDamage, o.woundDamage);
    up(woundTime, o.woundTime);
    up(woundSlow, o.woundSlow);
}

void XTemplate::setCrit(double chance, double damage) {
    fx_.critChance = chance;
    fx_.critDamage = damage;
}

void XTemplate::setBonus(double chance, uint32_t damage) {
    fx_.bonusChance = chance;
    fx_.bonusDamage = damage;
}

void XTemplate::setShock(double chance, uint32_t time) {
    fx_.shockChance = chance;
    fx_.shockTime = time;
}

void XTemplate::setHeadshot(double chance, double hp) {
    fx_.headshotChance = chance;
    fx_.headshotHp = hp;
}

void XTemplate::setChain(uint32_t number, double range) {
    fx_.chainNumber = number;
    fx_.chainRange = range;
}

void XTemplate::setPoison(double chance, double damage, uint32_t time) {
    fx_.poisonChance = chance;
    fx_.poisonDamage = damage;
    fx_.poisonTime = time;
}

void XTemplate::setFire(double chance, double damage, uint32_t time) {
    fx_.fireChance = chance;
    fx_.fireDamage = damage;
    fx_.fireTime = time;
}

void XTemplate::setWound(double chance, double damage, uint32_t time, double slow) {
    fx_.woundChance = chance;
    fx_.woundDamage = damage;
    fx_.woundTime = time;
    fx_.woundSlow = slow;
}

// Time comes before rate here, unlike setPoison and setFire, where time is last; swapped numbers
// would still compile through implicit conversion.
void XTemplate::setKiller(double chance, uint32_t time, double rate) {
    fx_.killerChance = chance;
    fx_.killerTime = time;
    fx_.killerRate = rate;
}

void XTemplate::setUndressing(double chance, uint32_t time, double reduction) {
    fx_.undressingChance = chance;
    fx_.undressingTime = time;
    fx_.undressingReduction = reduction;
}

}  // namespace td::parser
