/*
 * Checks how a supply tower's aura hands its chosen bonus to the towers around it and takes it
 * back. Each test sets up a level with battle(), places towers by cell, then reads the combined
 * factors of a tower, where 1 means no bonus. The cases follow an aura through switching, two
 * auras that widen each other, a supply that the level places itself, and a sale. Order matters:
 * battle() comes before any tower is built, and the level given to build() matches it.
 */
#include <gtest/gtest.h>

#include "AuraFixture.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/AuraBar.h"
#include "td/game/towers/supply/Supply.h"
#include "td/game/towers/supply/SupplyAura.h"

namespace td::game::testing {
namespace {

using towers::supply::Supply;
using towers::supply::SupplyAura;

class SupplyTower : public AuraFixture {
protected:
    std::shared_ptr<Supply> supplyAt(std::uint32_t cell, std::uint32_t lvl = 5) {
        // The cast yields null if id 3 builds another kind, and the && keeps isPlaced() from being
        // called on it. ASSERT_TRUE cannot stand here, since it returns without a value.
        auto tower = std::dynamic_pointer_cast<Supply>(build(3, cell, lvl));
        EXPECT_TRUE(tower && tower->isPlaced());
        return tower;
    }
    static std::uint32_t stateOf(const Supply& supply) {
        return std::static_pointer_cast<SupplyAura>(supply.getAura())->getState();
    }
};

TEST_F(SupplyTower, ItGrantsTheChosenBonusToTheTowersInItsRangeAndSwitchesAtOnce) {
    battle(5);
    auto cannon = build(4, 16, 5);  // 1.2 shots a second: 8 ticks
    auto far = build(0, 36, 5);
    // 10 / 1.2 is 8.33, cut to 8. With the rate factor 1.1 it is 7.58, cut to 7, so the bonus
    // shows even in whole ticks.
    ASSERT_EQ(cannon->getShotTime(), 8u);
    // Read before the supply exists, so it is the plain radius that later checks compare with.
    double rx = cannon->getRx();
    auto supply = supplyAt(2);
    EXPECT_DOUBLE_EQ(supply->getAura()->getRx(), 3.7 * 42.976);
    EXPECT_EQ(supply->getState(), 0u);
    EXPECT_DOUBLE_EQ(combined(*cannon).getDamage(), 1.1);
    EXPECT_TRUE(cannon->getAuraHandler()->getBar()->isShown(towers::AuraBar::DAMAGE));
    EXPECT_DOUBLE_EQ(combined(*far).getDamage(), 1) << "out of its ellipse";
    EXPECT_DOUBLE_EQ(combined(*supply).getDamage(), 1) << "never its own aura";
    EXPECT_FALSE(supply->canShoot());

    // The local hides the method of the same name, hence the this-> here and below.
    std::uint32_t silver = this->silver();
    supply->switchState(SupplyAura::RATE);
    EXPECT_EQ(this->silver(), silver) << "switching is free";
    EXPECT_DOUBLE_EQ(combined(*cannon).getDamage(), 1);
    EXPECT_DOUBLE_EQ(combined(*cannon).getRate(), 1.1);
    EXPECT_EQ(cannon->getShotTime(), 7u) << "10 / 1.2 / 1.1, cut to whole ticks";
    EXPECT_TRUE(cannon->getAuraHandler()->getBar()->isShown(towers::AuraBar::RATE));
    EXPECT_FALSE(cannon->getAuraHandler()->getBar()->isShown(towers::AuraBar::DAMAGE));

    supply->switchState(SupplyAura::RANGE);
    EXPECT_EQ(cannon->getShotTime(), 8u);
    EXPECT_NEAR(cannon->getRx(), rx * 1.15, 1e-9);
    EXPECT_EQ(supply->getAuraHandler()->getBar()->parent(), nullptr) << "a supply shows only another's range";

    supply->switchState(SupplyAura::DAMAGE);
    EXPECT_NEAR(cannon->getRx(), rx, 1e-9);
    EXPECT_DOUBLE_EQ(combined(*cannon).getDamage(), 1.1);
    EXPECT_EQ(*supply->getStates(), (std::vector<std::uint32_t>{0, 2, 1}));
}

// The first is already in the range state when the second is built, so each ends up feeding the
// other. The factor must stay 1.15, not compound to 1.15 * 1.15.
TEST_F(SupplyTower, TwoSuppliesInTheRangeStateWidenEachOtherOnceAndTheExchangeEnds) {
    battle(5);
    auto first = supplyAt(2);
    first->switchState(SupplyAura::RANGE);
    auto second = supplyAt(26);
    second->switchState(SupplyAura::RANGE);
    EXPECT_DOUBLE_EQ(combined(*first).getRange(), 1.15);
    EXPECT_DOUBLE_EQ(combined(*second).getRange(), 1.15) << "not 1.3225";
    EXPECT_NEAR(first->getAura()->getRx(), 3.7 * 42.976 * 1.15, 1e-9);
    EXPECT_NEAR(second->getAura()->getRx(), 3.7 * 42.976 * 1.15, 1e-9);
    // Re-bound with its new radii, the aura waits for a rebuild but grants what it granted.
    EXPECT_EQ(stateOf(*first), SupplyAura::UNKNOWN);
    EXPECT_DOUBLE_EQ(first->getAura()->getRange(), 1.15);
    EXPECT_TRUE(second->getAuraHandler()->getBar()->isShown(towers::AuraBar::RANGE));
    // A tower just beyond the plain ellipse of the first, inside the widened one, takes it.
    auto gun = build(0, 10, 5);
    ASSERT_TRUE(gun->isPlaced());
    EXPECT_DOUBLE_EQ(combined(*gun).getRange(), 1.15);
    // Switching the second away narrows the first, and the first's aura shrinks again.
    second->switchState(SupplyAura::DAMAGE);
    EXPECT_DOUBLE_EQ(combined(*first).getRange(), 1);
    EXPECT_NEAR(first->getAura()->getRx(), 3.7 * 42.976, 1e-9);
    // The first is still in the range state, so the gun loses its bonus only because that radius
    // fell from about 182.9 to 159.0.
    EXPECT_DOUBLE_EQ(combined(*gun).getRange(), 1) << "no longer inside the first's ellipse";
}

TEST_F(SupplyTower, APrePlacedSupplyReachesEveryTowerSetAfterItPausedOrNot) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "after a pause" : "without a pause");
        auto layer = battle(4);
        // Counted again after the pause, so an aura lost or added twice by unpause() would show.
        ASSERT_EQ(layer->getAuras().size(), 2u) << "the supply tower's and the pillar's";
        if (paused) {
            layer->pause();
            layer->unpause();
        }
        EXPECT_EQ(layer->getAuras().size(), 2u);
        auto gun = build(0, 26, 4);
        ASSERT_TRUE(gun->isPlaced());
        EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1.1);
        // Both rounds share one fixture, so the layers are stopped by hand before battle() sets
        // them up again.
        layer->stop();
        maps::Map::getInstance()->getFactories()->stop();
    }
}

TEST_F(SupplyTower, ASoldSupplyKeepsItsAuraUntilItsSellClipEnds) {
    battle(5);
    auto gun = build(0, 16, 5);
    auto supply = supplyAt(2);
    supply->sell();
    // Checked before any step, while the clip has yet to run.
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1.1);
    step(120);
    EXPECT_FALSE(supply->isBusy());
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1);
    EXPECT_TRUE(maps::Map::getInstance()->getTowers()->getAuras().empty());
}

}  // namespace
}  // namespace td::game::testing
