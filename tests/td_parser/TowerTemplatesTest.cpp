/*
 * Checks tower prices, refunds, levels, branches and shots, first on the base template and then on
 * the real one that combines it with owned upgrades and a boost. As with any real template here, a
 * change to the profile's owned ids shows only after refresh(), while boosts act at once on the
 * shots already handed out. The factory test follows the same path from base to boosted values for
 * silver income.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Fixtures.h"
#include "td/parser/RealFactoryTemplate.h"
#include "td/parser/RealTowerTemplate.h"

namespace td::parser {
namespace {

using testing::FakeProfile;

// Builds a new tower at each call, so a test may change refund or splash without touching another
// test. The lists run by level: prices 45, 50 and 110, damage 3, 6 and 12, range 5.5, 6 and 6.5.
std::shared_ptr<TowerTemplate> gun() {
    auto tower = std::make_shared<TowerTemplate>(0, 3, std::vector<uint32_t>{45, 50, 110});
    tower->initShots(std::make_shared<game::Attack>("mechanic"), {4, 4, 4}, {3, 6, 12}, {5.5, 6, 6.5});
    tower->setRefund(0.6);
    tower->setBranch(IdList{4, 5});
    return tower;
}

std::shared_ptr<UpgradeTemplate> upgrade(uint32_t id) {
    return std::make_shared<UpgradeTemplate>(id, 1);
}

TEST(TowerTemplate, PricesAddUpAndRefundsRoundHalvesUp) {
    auto tower = gun();
    EXPECT_EQ(tower->getFullCost(0), 45u);
    EXPECT_EQ(tower->getFullCost(2), 205u);
    // The refund is a share of everything paid so far: (45 + 50 + 110) x 0.6 = 123.
    EXPECT_EQ(tower->getRefund(2), 123u);
    tower->setRefund(0.5);
    // 205 x 0.5 = 102.5 goes up to 103, and 45 x 0.5 = 22.5 below goes up to 23.
    EXPECT_EQ(tower->getRefund(2), 103u);
    EXPECT_EQ(tower->getRefund(0), 23u);
    EXPECT_EQ(tower->getFullCost(7), 205u);  // past the last level: every price
}

TEST(TowerTemplate, OnlyTheLevelBeforeMaxLevelIsTheLast) {
    auto tower = gun();
    EXPECT_FALSE(tower->isMaxLevel(0));
    EXPECT_FALSE(tower->isMaxLevel(1));
    EXPECT_TRUE(tower->isMaxLevel(2));
    // With no levels, an unsigned "max level - 1" would wrap to UINT32_MAX, so that level is asked
    // for as well and must not count as the last.
    TowerTemplate none(5, 0, {});
    EXPECT_FALSE(none.isMaxLevel(0));
    EXPECT_FALSE(none.isMaxLevel(UINT32_MAX));
    // The base tower lists branch 4 but does not open it; an owned upgrade does that for the real
    // tower.
    EXPECT_FALSE(tower->isBranchAvailable(4));
    EXPECT_TRUE(tower->hasBranches());
    EXPECT_EQ(tower->getResIndex(), 0u);
}

TEST(TowerTemplate, ShortPerLevelListsLeaveLaterLevelsAlone) {
    auto tower = gun();
    // One value for three levels: level 0 gets 2.5 and the later ones keep 0. The four values of
    // the next list are one too many, and the last is dropped without creating a fourth shot.
    tower->setSplashRange({2.5});
    tower->setMultiShot({2, 3, 3, 9});
    EXPECT_EQ(tower->getShot(0)->getSplash(), 2.5);
    EXPECT_EQ(tower->getShot(1)->getSplash(), 0);
    EXPECT_EQ(tower->getShot(2)->getMultiShots(), 3u);
    EXPECT_EQ(tower->getShot(3), nullptr);
}

TEST(RealTowerTemplate, PricesAreCutAfterEveryOwnedUpgrade) {
    auto profile = std::make_shared<FakeProfile>();
    auto a = upgrade(1), b = upgrade(2), c = upgrade(3);
    a->setUpgradeCost(0.95);
    b->setUpgradeCost(0.95);
    // The building factor cuts the first price, the two upgrade factors cut the later ones.
    c->setBuildingCost(0.9);
    RealTowerTemplate real(gun(), {a, b, c}, profile);
    real.refresh();
    EXPECT_EQ(*real.getCost(), (std::vector<uint32_t>{45, 50, 110}));

    profile->owned = {1, 2, 3};
    // Kept across the refresh to show that refresh() puts a new list in place instead of writing
    // into the shared one.
    auto before = real.getCost();
    real.refresh();
    // 50 -> 47.5 cut to 47 -> 44.65 cut to 44 (not 45); 45 x 0.9 = 40.5 cut to 40.
    EXPECT_EQ(*real.getCost(), (std::vector<uint32_t>{40, 44, 98}));
    // A holder of the previous list keeps the previous prices.
    EXPECT_EQ(*before, (std::vector<uint32_t>{45, 50, 110}));
}

TEST(RealTowerTemplate, BranchesFollowOwnedUpgradesOnly) {
    auto profile = std::make_shared<FakeProfile>();
    auto opener = upgrade(3);
    opener->setBranch(4);
    RealTowerTemplate real(gun(), {opener}, profile);
    profile->owned = {3};
    real.refresh();
    EXPECT_TRUE(real.isBranchAvailable(4));
    EXPECT_FALSE(real.isBranchAvailable(5));
    // Losing the upgrade closes the branch again, so refresh() must not carry over branches opened
    // earlier.
    profile->owned.clear();
    real.refresh();
    EXPECT_FALSE(real.isBranchAvailable(4));
}

TEST(RealTowerTemplate, WithNothingOwnedEveryValueIsTheBase) {
    auto profile = std::make_shared<FakeProfile>();
    profile->owned = {99};  // owned, but it belongs to another tower
    auto base = gun();
    auto other = upgrade(7);
    other->setDamage(3);
    RealTowerTemplate real(base, {other}, profile);
    real.refresh();
    ASSERT_EQ(real.getShotCount(), 3u);
    for (uint32_t level = 0; level < 3; ++level) {
        EXPECT_EQ(real.getShot(level)->getDamage(), base->getShot(level)->getDamage());
        EXPECT_EQ(real.getShot(level)->getRange(), base->getShot(level)->getRange());
    }
    EXPECT_EQ(real.getRefundMod(), 0.6);
    EXPECT_EQ(real.getBranch(), base->getBranch());
    // Upgrading values and a boost reach every level's shot in place.
    auto shot = real.getRealShot(2);
    auto boost = std::make_shared<BoostTemplate>(1, 1, 2.0);
    boost->setDamage(true);
    real.setBoost(boost);
    EXPECT_EQ(shot->getDamage(), 24);
    real.removeBoost();
    EXPECT_EQ(shot->getDamage(), 12);
}

TEST(RealTowerTemplate, HasOneShotPerReachableLevel) {
    // Three prices but a max level of 2: the level count, not the length of the lists, decides how
    // many shots exist. With no upgrades to look up, a null profile is enough.
    auto tower = std::make_shared<TowerTemplate>(3, 2, std::vector<uint32_t>{1, 2, 3});
    tower->initShots(nullptr, {1, 1, 1}, {1, 2, 3}, {1, 1, 1});
    RealTowerTemplate real(tower, {}, nullptr);
    real.refresh();
    EXPECT_EQ(real.getShotCount(), 2u);
    EXPECT_EQ(real.getShot(2), nullptr);
}

TEST(FactoryTemplate, EachLevelPaysSilverAtItsRate) {
    auto factory =
        std::make_shared<FactoryTemplate>(std::vector<uint32_t>{20, 30}, 2, IdList{500, 400}, IdList{10, 12});
    factory->setInGold(true);
    auto shot = factory->getShot(0);
    EXPECT_EQ(shot->getAttack(), nullptr);
    EXPECT_EQ(shot->getRange(), 0);
    // Damage x 60 x rate is the silver a level pays per minute. Comparing the product leaves open
    // how it is split between damage and rate.
    EXPECT_DOUBLE_EQ(shot->getDamage() * 60 * shot->getRate(), 1200);
    EXPECT_EQ(factory->getId(), 96u);
    EXPECT_EQ(factory->getResIndex(), 1u);

    RealFactoryTemplate real(factory);
    auto mining = std::make_shared<BoostTemplate>(2, 10, 1.5);
    mining->setMining(true);
    real.setBoost(mining);
    auto realShot = real.getShot(0);
    // 1200 x 1.5 = 1800. The same shot object is read again after the boost is removed and must be
    // back at 1200.
    EXPECT_DOUBLE_EQ(realShot->getDamage() * 60 * realShot->getRate(), 1800);
    EXPECT_TRUE(real.isInGold());
    real.removeBoost();
    EXPECT_DOUBLE_EQ(realShot->getDamage() * 60 * realShot->getRate(), 1200);
}

}  // namespace
}  // namespace td::parser
