/*
 * Plays survival battles on the shipped data to check the supply tower, kind 3, next to an
 * ordinary tower. Commands go through the battle object, which answers with an empty string on
 * success and a message on refusal. The second test compares checksums step by step to show that a
 * battle depends on its seed alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/box/BaseBox.h"

namespace td::game::testing {
namespace {

// The shipped config headless, with the atlas layouts of the asset tree: the survival mode of
// the first location's fifth level allows the supply tower and has a map object of its own.
class AuraField : public ShippedFixture {
protected:
    // Not the SetUp() that GoogleTest calls: each test has to call this itself, with its seed,
    // before it uses the battle.
    void setUp(std::uint64_t seed) {
        auto options = at(0, 4, seed);
        options.survival = true;
        play(options);
    }
};

TEST_F(AuraField, TheLevelsOwnObjectStandsUnmarkedAndTheSupplyTowerSwitches) {
    setUp(3);
    const auto& boxes = maps::Map::getInstance()->getTowers()->getBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    auto animal = std::dynamic_pointer_cast<towers::box::BaseBox>(boxes.front());
    ASSERT_TRUE(animal);
    EXPECT_EQ(animal->getId(), 53u);
    EXPECT_FALSE(animal->isBreakable());
    ASSERT_EQ(battle->build(0, 19), "");
    ASSERT_EQ(battle->build(3, 54), "");
    EXPECT_EQ(battle->switchState(54, 2), "");
    // Three separate refusals: a state the supply tower lacks, a tower without states, and a cell
    // with no tower.
    EXPECT_NE(battle->switchState(54, 5).find("cannot switch"), std::string::npos);
    EXPECT_NE(battle->switchState(19, 1).find("cannot switch"), std::string::npos);
    EXPECT_NE(battle->switchState(33, 1).find("no tower"), std::string::npos);
}

TEST_F(AuraField, OneSeedWithASupplyTowerGivesOneBattle) {
    auto trace = [this](std::uint64_t seed) {
        setUp(seed);
        EXPECT_EQ(battle->build(0, 19), "");
        EXPECT_EQ(battle->build(3, 54), "");
        battle->startWaves();
        std::vector<std::uint64_t> sums;
        // 1200 steps. Both switches come before step(), so that frame's checksum already covers
        // them.
        for (int f = 0; f < 60 * 20; ++f) {
            if (f == 300) {
                EXPECT_EQ(battle->switchState(54, 1), "");
            }
            if (f == 600) {
                EXPECT_EQ(battle->switchState(54, 2), "");
            }
            battle->step();
            sums.push_back(battle->checksum());
        }
        return sums;
    };
    auto first = trace(9);
    // trace() calls setUp() again, so the second run starts from a new battle.
    EXPECT_EQ(first, trace(9));
}

}  // namespace
}  // namespace td::game::testing
