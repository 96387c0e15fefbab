/*
 * Checks how auras reach towers and mobs and how several of them combine. Hand-made auras are
 * announced as events on the tower dispatcher; the handler of each object lists those that cover
 * it, and combined() reads the merged factors. Auras carried by mobs are passed on by the mob
 * layer's checkAuras() instead. Every test starts its own battle before it builds or emits
 * anything.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AuraFixture.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/AuraBar.h"
#include "td/game/towers/box/BaseBox.h"

namespace td::game::testing {
namespace {

class Auras : public AuraFixture {};

// One aura to emit. The defaults are neutral (factors of 1, no healing), so a row names only what
// it changes. With near false the emitter stands 400 to the side, well beyond the default radius
// of 100.
struct Given {
    bool forTower;
    double damage = 1, rate = 1, range = 1, speed = 1, armor = 1;
    std::uint32_t hp = 0, time = 0;
    bool near = true;
};

// Expected results for one tower and one mob standing under the same auras; 1 for a factor and 0
// for healing mean that nothing arrived.
struct Row {
    const char* name;
    std::vector<Given> auras;
    double towerDamage, towerRate, towerRange;
    double mobDamage, mobSpeed, mobArmor;
    std::uint32_t mobHp, mobTime;
};

TEST_F(Auras, AurasCombinePerFactorIntoTheLargestAndReachOnlyTheirAudience) {
    const std::vector<Row> rows = {
        {"two tower auras give the larger, not the product",
         {{true, 1.1}, {true, 1.2}},
         1.2,
         1,
         1,
         1,
         1,
         1,
         0,
         0},
        {"mob auras reach mobs only", {{false, 1.5, 1, 1, 1.3, 1.4}}, 1, 1, 1, 1.5, 1.3, 1.4, 0, 0},
        {"tower auras reach towers only", {{true, 1.5, 1.2, 1.1}}, 1.5, 1.2, 1.1, 1, 1, 1, 0, 0},
        {"heal amount and interval are maximised apart",
         {{false, 1, 1, 1, 1, 1, 10, 1000}, {false, 1, 1, 1, 1, 1, 5, 3000}},
         1,
         1,
         1,
         1,
         1,
         1,
         10,
         3000},
        {"a factor below 1 has no effect",
         {{true, 0.5, 0.5}, {false, 0.5, 1, 1, 0.5}},
         1,
         1,
         1,
         1,
         1,
         1,
         0,
         0},
        {"auras out of reach give nothing",
         {{true, 1.5, 1, 1, 1, 1, 0, 0, false}, {false, 1.5, 1, 1, 1, 1, 0, 0, false}},
         1,
         1,
         1,
         1,
         1,
         1,
         0,
         0},
        {"different factors of several auras all apply",
         {{true, 1.1, 1.3}, {true, 1.05, 1, 1.2}},
         1.1,
         1.3,
         1.2,
         1,
         1,
         1,
         0,
         0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        battle(5);
        auto gun = build(0, 16, 5);
        ASSERT_TRUE(gun->isPlaced());
        // A tower is tested for cover at a point 17 below its position. The mob's target point is
        // moved to the same spot, so one emitter covers both and only the audience decides who
        // gets the aura.
        double px = gun->getX(), py = gun->getY() + 17;
        auto mob = mobAt(1, px, py);
        std::vector<std::shared_ptr<towers::Aura>> emitted;
        for (const auto& given : row.auras) {
            auto aura = record(given.forTower, given.damage, given.rate, given.range);
            aura->setSpeed(given.speed);
            aura->setArmor(given.armor);
            aura->setHealth(given.hp, given.time);
            emitted.push_back(emit(aura, given.near ? px : px + 400, py));
        }
        EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), row.towerDamage);
        EXPECT_DOUBLE_EQ(combined(*gun).getRate(), row.towerRate);
        EXPECT_DOUBLE_EQ(combined(*gun).getRange(), row.towerRange);
        EXPECT_DOUBLE_EQ(combined(*mob).getDamage(), row.mobDamage);
        EXPECT_DOUBLE_EQ(combined(*mob).getSpeed(), row.mobSpeed);
        EXPECT_DOUBLE_EQ(combined(*mob).getArmor(), row.mobArmor);
        EXPECT_EQ(combined(*mob).getHealthHp(), row.mobHp);
        EXPECT_EQ(combined(*mob).getHealthTime(), row.mobTime);
        // A near aura addresses either towers or mobs, so it is in exactly one of the two lists
        // and the sizes add up to the near ones. Auras with factors below 1 are listed too,
        // although they change nothing: that row expects 1 + 1.
        EXPECT_EQ(gun->getAuraHandler()->getAuras().size() + mob->getAuraHandler()->getAuras().size(),
                  static_cast<std::size_t>(std::count_if(row.auras.begin(), row.auras.end(),
                                                         [](const Given& g) { return g.near; })));
        // The range factor widens the tower's own range.
        EXPECT_NEAR(gun->getRx(), 5.5 * 42.976 * row.towerRange, 1e-9);
        for (const auto& aura : emitted) announce(AuraEvent::REMOVE_AURA, aura);
        EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1);
        EXPECT_DOUBLE_EQ(combined(*mob).getSpeed(), 1);
        // The layers are stopped before the next row starts a battle of its own.
        maps::Map::getInstance()->getTowers()->stop();
        maps::Map::getInstance()->getMobs()->stop();
    }
}

TEST_F(Auras, TakingTheLargerAwayLeavesTheSmallerAndAPointOnTheEdgeIsCovered) {
    battle(5);
    auto gun = build(0, 16, 5);
    double px = gun->getX(), py = gun->getY() + 17;
    auto small = emit(record(true, 1.1), px + 100, py, 100, 50);  // exactly on its edge
    auto large = emit(record(true, 1.2), px, py);
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1.2);
    announce(AuraEvent::REMOVE_AURA, large);
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1.1);
    // Repeats and strangers change nothing.
    announce(AuraEvent::ADD_AURA, small);
    // large has already been removed, and the null aura matches nothing; neither may disturb
    // small, which stays the one entry.
    announce(AuraEvent::REMOVE_AURA, large);
    announce(AuraEvent::REMOVE_AURA, nullptr);
    EXPECT_EQ(gun->getAuraHandler()->getAuras().size(), 1u);
    // Half a unit beyond the radius: (100.5 / 100) squared is 1.010025, just over the 1 that marks
    // the edge of the ellipse.
    emit(record(true, 1.3), px + 100.5, py, 100, 50);  // just outside
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1.1);
}

TEST_F(Auras, TheIconRowShowsTheBonusesCentredAndNoBonusShowsNoBar) {
    battle(5);
    auto gun = build(0, 16, 5);
    const auto& bar = gun->getAuraHandler()->getBar();
    // The bar exists from the start and is merely not attached while there is nothing to show.
    EXPECT_EQ(bar->parent(), nullptr);
    auto aura = emit(record(true, 1.2, 1, 1.1), gun->getX(), gun->getY() + 17);
    EXPECT_EQ(bar->parent(), gun.get());
    // Damage 1.2 and range 1.1 are bonuses; the rate of 1 is not and gets no icon.
    EXPECT_EQ(bar->getVisCounter(), 2u);
    EXPECT_TRUE(bar->isShown(towers::AuraBar::DAMAGE));
    EXPECT_TRUE(bar->isShown(towers::AuraBar::RANGE));
    EXPECT_FALSE(bar->isShown(towers::AuraBar::RATE));
    EXPECT_EQ(gun->getChildIndex(bar.get()), gun->numChildren() - 1) << "the topmost child";
    announce(AuraEvent::REMOVE_AURA, aura);
    EXPECT_EQ(bar->parent(), nullptr);
}

TEST_F(Auras, AStoppedHandlerIgnoresEventsButTakesARefresh) {
    battle(5);
    auto gun = build(0, 16, 5);
    auto handler = gun->getAuraHandler();
    handler->stop();
    auto aura = emit(record(true, 1.4), gun->getX(), gun->getY() + 17);
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1);
    // refresh() replaces the list directly, without an event, and has to drop both the repeated
    // aura and the null.
    handler->refresh({aura, aura, nullptr});
    EXPECT_EQ(handler->getAuras().size(), 1u);
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1.4);
}

TEST_F(Auras, MobAurasPassToOtherMobsAtTheOnceASecondRefreshNeverToTheEmitter) {
    battle(5);
    auto layer = maps::Map::getInstance()->getMobs();
    // Kind 2 carries the aura in the fixture's data, a speed of 1.2 and a damage of 1.5, so no
    // emit() is needed here.
    auto emitter = mobAt(2, 300, 200);
    auto near = mobAt(1, 320, 210);
    auto far = mobAt(1, 600, 200);
    // Called directly so that the test need not step through a second of battle.
    layer->checkAuras();
    EXPECT_DOUBLE_EQ(combined(*near).getSpeed(), 1.2);
    EXPECT_DOUBLE_EQ(near->getAuraHandler()->getDamage(), 1.5);
    EXPECT_DOUBLE_EQ(combined(*far).getSpeed(), 1);
    EXPECT_DOUBLE_EQ(combined(*emitter).getSpeed(), 1) << "never its own aura";
    // Leaving the ellipse keeps the bonus until the next refresh.
    near->setPosition(near->getX() + 300, near->getY());
    // Moving a mob does not recompute its auras; the old bonus stands until checkAuras() looks at
    // positions again.
    EXPECT_DOUBLE_EQ(combined(*near).getSpeed(), 1.2);
    layer->checkAuras();
    EXPECT_DOUBLE_EQ(combined(*near).getSpeed(), 1);
}

TEST_F(Auras, AHealingAuraHealsOnTheGameClockAtItsInterval) {
    battle(5);
    auto mob = mobAt(2, 300, 200);
    // The mob must be wounded first, or healing would have no room to show.
    mob->reduceHp(50);
    ASSERT_DOUBLE_EQ(mob->getHp(), 50);
    auto aura = record(false);
    aura->setHealth(5, 500);
    emit(aura, 300, 200);
    EXPECT_TRUE(mob->getAuraHandler()->isHealing());
    // Twice a second: 5 hit points every 30 frames, whatever the phase of the first.
    step(30);
    // The first heal may fall anywhere in the first 30 frames, so only a rise is required here;
    // from then on each window of 30 must add exactly 5.
    double hp = mob->getHp();
    EXPECT_GT(hp, 50);
    step(30);
    EXPECT_DOUBLE_EQ(mob->getHp(), hp + 5);
    step(30);
    EXPECT_DOUBLE_EQ(mob->getHp(), hp + 10);
}

}  // namespace
}  // namespace td::game::testing
