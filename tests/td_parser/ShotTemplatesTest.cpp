/*
 * Checks how a shot's working copy and its aura combine a base with boosts and upgrades. A drop
 * restores the base, a boost of a fitting kind multiplies the damage, and each refresh folds in
 * one upgrade. Rate and damage factors multiply, while effect and aura values keep the larger one.
 * The base object is shared and must stay unchanged throughout.
 */
#include <gtest/gtest.h>

#include <memory>

#include "td/parser/AuraTemplate.h"
#include "td/parser/BoostTemplate.h"
#include "td/parser/RealShootingTemplate.h"
#include "td/parser/UpgradeTemplate.h"

namespace td::parser {
namespace {

// Fixes attack, rate 4 and range 5.5, so that a test varies just the damage.
std::shared_ptr<ShootingTemplate> shot(uint32_t damage) {
    return std::make_shared<ShootingTemplate>(std::make_shared<game::Attack>("mechanic"), 4, damage, 5.5);
}

TEST(RealShootingTemplate, BoostThenUpgradesMultiplyWithoutRounding) {
    RealShootingTemplate real(shot(3));
    UpgradeTemplate a(1, 0), b(2, 0);
    a.setDamage(1.2);
    b.setDamage(1.5);
    BoostTemplate damage(1, 10, 1.1);
    damage.setDamage(true);
    real.drop();
    real.boost(damage);
    real.refresh(a);
    real.refresh(b);
    // 3 * 1.1 * 1.2 * 1.5 = 5.94. Cutting to a whole number at any step would lose the fraction.
    EXPECT_DOUBLE_EQ(real.getDamage(), 3 * 1.1 * 1.2 * 1.5);
    EXPECT_EQ(real.getRate(), 4);
    // A drop goes back to the base, however often the copy was changed.
    real.drop();
    EXPECT_EQ(real.getDamage(), 3);
}

TEST(RealShootingTemplate, OnlyDamageAndMiningBoostsChangeTheDamage) {
    RealShootingTemplate real(shot(10));
    // `none` has no kind set. Its factor of 9 would make the damage 90 if it were applied.
    BoostTemplate hp(0, 1, 2), mining(2, 1, 1.5), none(3, 1, 9);
    hp.setHp(true);
    mining.setMining(true);
    real.boost(hp);
    real.boost(none);
    EXPECT_EQ(real.getDamage(), 10);
    real.boost(mining);
    EXPECT_EQ(real.getDamage(), 15);
}

TEST(RealShootingTemplate, EffectValuesTakeTheLargerEachOnItsOwn) {
    auto base = shot(3);
    base->setCrit(0.06, 2);
    base->setPoison(0.2, 1, 500);
    RealShootingTemplate real(base);
    UpgradeTemplate critUp(1, 0), poisonUp(2, 0), plain(3, 0);
    critUp.setCrit(0.1, 1.5);
    poisonUp.setPoison(0.1, 3, 100);
    real.refresh(critUp);
    real.refresh(poisonUp);
    // An upgrade with no effects set must not lower what the earlier ones raised.
    real.refresh(plain);
    EXPECT_EQ(real.getCritChance(), 0.1);
    // The base factor 2 beats the upgrade's 1.5, although the chance comes from the upgrade.
    EXPECT_EQ(real.getCritDamage(), 2);
    // Chance, damage and time of one effect may come from different records.
    EXPECT_EQ(real.getPoisonChance(), 0.2);
    EXPECT_EQ(real.getPoisonDamage(), 3);
    EXPECT_EQ(real.getPoisonTime(), 500u);
}

TEST(RealShootingTemplate, AnUpgradeRaisesAWeakBaseFactorToNeutral) {
    auto base = shot(3);
    base->setCrit(0, 0.8);
    RealShootingTemplate real(base);
    real.refresh(UpgradeTemplate(1, 0));
    // An upgrade that sets no critical factor counts as 1, which is larger than 0.8.
    EXPECT_EQ(real.getCritDamage(), 1);
}

TEST(RealShootingTemplate, SlowAndVolleyNeverChangeAndARateOfZeroStopsFire) {
    auto base = shot(1);
    base->setSlowTime(1500);
    base->setMultiShot(3);
    RealShootingTemplate real(base);
    UpgradeTemplate stop(1, 0);
    stop.setRate(0);
    real.refresh(stop);
    EXPECT_EQ(real.getSlowTime(), 1500u);
    EXPECT_EQ(real.getMultiShots(), 3u);
    // The base rate 4 is multiplied by 0.
    EXPECT_EQ(real.getRate(), 0);
    EXPECT_EQ(real.getAttack(), base->getAttack());
}

TEST(RealShootingTemplate, AurasMergeOnlyWhenTheBaseHasOne) {
    UpgradeTemplate up(1, 0);
    auto upAura = std::make_shared<AuraTemplate>();
    upAura->setRange(1.3);
    up.setAura(upAura);

    RealShootingTemplate noAura(shot(1));
    noAura.refresh(up);
    EXPECT_EQ(noAura.getAura(), nullptr);

    auto base = shot(1);
    auto baseAura = std::make_shared<AuraTemplate>();
    baseAura->setForTower(true);
    baseAura->setRate(1.1);
    baseAura->setRange(1.15);
    base->setAura(baseAura);
    RealShootingTemplate real(base);
    ASSERT_NE(real.getAura(), nullptr);
    // The working copy owns a separate aura. Merging into the shared one would change the base and
    // leave drop nothing to return to.
    EXPECT_NE(real.getAura(), baseAura);
    real.refresh(up);
    EXPECT_EQ(real.getAura()->getRange(), 1.3);
    EXPECT_EQ(real.getAura()->getRate(), 1.1);
    EXPECT_TRUE(real.getAura()->isForTower());
    EXPECT_EQ(baseAura->getRange(), 1.15);
    real.drop();
    EXPECT_EQ(real.getAura()->getRange(), 1.15);
}

TEST(AuraTemplate, RefreshKeepsTheStrongestAndCleanGoesNeutral) {
    AuraTemplate combined, heal, slow;
    combined.setForMob(true);
    heal.setHealth(3, 1000);
    heal.setRadius(2);
    slow.setSpeed(0.5);
    slow.setArmor(1.5);
    slow.setRadius(1);
    // Clean before the first refresh, because refresh keeps the larger value and would let old
    // ones survive.
    combined.clean();
    combined.refresh(&heal);
    combined.refresh(&slow);
    // A null aura is accepted and changes nothing, so an upgrade without one needs no special
    // case.
    combined.refresh(nullptr);
    EXPECT_EQ(combined.getRadius(), 2);
    EXPECT_EQ(combined.getHealthHp(), 3u);
    EXPECT_EQ(combined.getHealthTime(), 1000u);
    EXPECT_EQ(combined.getSpeed(), 1);  // 0.5 is weaker than the neutral value
    EXPECT_EQ(combined.getArmor(), 1.5);
    EXPECT_TRUE(combined.isForMob());

    combined.drop(nullptr);
    EXPECT_EQ(combined.getArmor(), 1.5);
    combined.clean();
    EXPECT_EQ(combined.getArmor(), 1);
    EXPECT_EQ(combined.getRadius(), 0);
    EXPECT_EQ(combined.getHealthTime(), 0u);
    // Clean resets the values but keeps the target flag.
    EXPECT_TRUE(combined.isForMob());
    // Drop copies the given aura whole: the flag is replaced too, and speed becomes 0.5 even
    // though refresh had kept 1.
    combined.drop(&slow);
    EXPECT_FALSE(combined.isForMob());
    EXPECT_EQ(combined.getSpeed(), 0.5);
}

}  // namespace
}  // namespace td::parser
