/*
 * Checks what building, upgrading, branching and selling a tower do to the player's silver, to the
 * cells it stands on and to its place in the pool. A test opens a battle, puts a gun on cell 2 and
 * drives it through the tower's own calls, then compares the silver left. Silver, upgrades and
 * pool are process-wide singletons, so ownBranches() comes before battle(), and a test that plays
 * several battles destroys the pool between them.
 */
#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "td/game/towers/Building.h"

namespace td::game::testing {
namespace {

class Towers : public TowerFixture {
protected:
    // The player owns the upgrades that open both branches of the gun.
    void ownBranches() {
        profile::ProfileHandler::getInstance().setUpgrade(6);
        profile::ProfileHandler::getInstance().setUpgrade(7);
        parser::ConfigParser::getInstance().refreshAll();
    }
    // A gun built on cell 2 and upgraded to a level.
    std::shared_ptr<towers::Tower> gunAt(std::uint32_t level, std::uint32_t lvl = 0) {
        // The update loop below does not check whether an upgrade was taken: a refused one leaves
        // the level as it is, so asking for more levels than allowed ends at the highest one.
        auto gun = build(0, 2, lvl);
        for (std::uint32_t k = 0; k < level; ++k) gun->update();
        return gun;
    }
};

// Paid is the running total, 45, then 45 + 50 = 95, then 95 + 110 = 205, and the refund is 60% of
// it: 0.6 x 205 = 123.
TEST_F(Towers, TheGunCostsAndRefundsByLevel) {
    struct Row {
        std::uint32_t level, paid, refund;
    } rows[] = {{0, 45, 27}, {1, 95, 57}, {2, 205, 123}};
    for (const auto& row : rows) {
        battle();
        auto gun = gunAt(row.level);
        ASSERT_EQ(gun->getLevel(), row.level);
        EXPECT_EQ(silver(), 1000 - row.paid) << row.level;
        EXPECT_EQ(gun->getRefund(), row.refund) << row.level;
        gun->sell();
        EXPECT_EQ(silver(), 1000 - row.paid + row.refund) << row.level;
        Pool::getInstance().destroy();
    }
}

TEST_F(Towers, ABranchPaysItsOwnPriceAndCarriesTheOldValueIntoItsSale) {
    ownBranches();
    auto layer = battle();
    auto gun = gunAt(2);
    EXPECT_FALSE(gun->canUpdate()) << "the last level";
    ASSERT_TRUE(gun->isBranchLevel());
    ASSERT_TRUE(gun->canBranch(4));
    gun->branch(4);
    // The branch puts a new tower at the end of the layer's objects; the gun itself does not
    // change kind.
    auto cannon = std::dynamic_pointer_cast<towers::Tower>(layer->getObjects().back());
    ASSERT_TRUE(cannon);
    EXPECT_EQ(cannon->getId(), 4u);
    EXPECT_FALSE(gun->isBusy()) << "the gun went back to the pool";
    EXPECT_EQ(silver(), 1000u - 205 - 130);
    // The base cost is the gun's refund at its last level, 60% of 205.
    EXPECT_EQ(cannon->getBaseCost(), 123u);
    EXPECT_EQ(cannon->getX(), maps::Map::getInstance()->getCenters()[2].getX());
    for (std::uint32_t n : {2u, 8u, 7u, 14u}) EXPECT_TRUE(layer->isBusyCell(n)) << n;
    // Sold in the same frame: 78 of its own and the 123 it carries.
    EXPECT_EQ(cannon->getRefund(), 201u);
    cannon->sell();
    EXPECT_EQ(silver(), 1000u - 205 - 130 + 201);
    // The test still holds the pooled gun, so a late call on it must neither charge nor build.
    EXPECT_FALSE(gun->canBranch(5)) << "the gun that branched away is gone";
    gun->branch(5);
    EXPECT_EQ(silver(), 1000u - 205 - 130 + 201);
}

TEST_F(Towers, ATowerBeingSoldIsGoneForThePlayerAlsoAfterABuildOnItsCells) {
    ownBranches();
    auto layer = battle();
    auto gun = gunAt(2);
    gun->handleClick();
    ASSERT_TRUE(gun->isSelected());
    gun->sell();
    // Read after the refund: 1000 - 205 + 123 = 918.
    const auto paid = silver();
    EXPECT_TRUE(gun->isSelling());
    EXPECT_FALSE(gun->isSelected());
    EXPECT_FALSE(gun->canShoot());
    EXPECT_FALSE(layer->isBusyCell(2)) << "its cells are free at once";

    auto other = build(0, 2);  // on the cells the sale freed
    ASSERT_TRUE(other->isPlaced());
    const auto afterBuild = silver();
    EXPECT_EQ(afterBuild, paid - 45);
    EXPECT_FALSE(gun->touchable()) << "a new placement makes the layer's towers touchable, not this one";
    gun->handleClick();
    gun->sell();
    gun->update();
    gun->branch(4);
    EXPECT_FALSE(gun->isSelected());
    EXPECT_FALSE(gun->canUpdate());
    EXPECT_FALSE(gun->canBranch(4));
    EXPECT_EQ(silver(), afterBuild) << "no second refund, no upgrade, no branch";

    step(60);  // the sell clip ends on the game clock
    EXPECT_FALSE(gun->isBusy());
    EXPECT_EQ(std::count(layer->getObjects().begin(), layer->getObjects().end(), gun), 0);
    // The end of the sale must not free the cells a second time, since they now belong to the
    // other tower.
    EXPECT_TRUE(layer->isBusyCell(2)) << "the cells of the new tower stay taken";
    EXPECT_TRUE(other->isBusy());
}

TEST_F(Towers, TheModesCapStopsUpgradesAndNoBranchIsOfferedBelowTheLastLevel) {
    ownBranches();
    battle(2);  // the gun capped at 2 levels
    // Five upgrades are asked for and one is taken: two levels are numbered 0 and 1.
    auto gun = gunAt(5, 2);
    EXPECT_EQ(gun->getLevel(), 1u);
    EXPECT_TRUE(gun->isMaxLevel());
    EXPECT_FALSE(gun->isBranchLevel());
    EXPECT_FALSE(gun->canBranch(4));
    Pool::getInstance().destroy();

    battle(3);  // a cap of 0 levels
    auto capped = build(0, 2, 3);
    EXPECT_TRUE(capped->isMaxLevel()) << "a cap of 0 does not wrap round to a huge level";
    EXPECT_FALSE(capped->canUpdate());
    capped->update();
    EXPECT_EQ(capped->getLevel(), 0u);
}

TEST_F(Towers, UpgradesNeedTheMoneyAndPlayTheUpgradeClip) {
    battle();
    auto gun = build(0, 2);
    // Level 1 costs 50, so 49 is refused, and the one silver added below makes exactly enough.
    ResourceManager::getInstance().decrease(silver() - 49, true);  // one short of level 1
    EXPECT_FALSE(gun->canUpdate());
    gun->update();
    EXPECT_EQ(gun->getLevel(), 0u);
    ResourceManager::getInstance().increase(1, true);
    EXPECT_TRUE(gun->canUpdate());
    gun->update();
    EXPECT_EQ(gun->getLevel(), 1u);
    EXPECT_EQ(silver(), 0u);
    const auto& clips = Pool::getInstance().getList("bdtrue");
    EXPECT_EQ(std::count_if(clips.begin(), clips.end(), [](const auto& c) { return c->isBusy(); }), 2)
        << "the build and the upgrade clip";
    step(60);
    EXPECT_EQ(std::count_if(clips.begin(), clips.end(), [](const auto& c) { return c->isBusy(); }), 0);
}

}  // namespace
}  // namespace td::game::testing
