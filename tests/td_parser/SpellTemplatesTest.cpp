/*
 * Checks how the values of a ray, a mine field and a rock come out of a base template, the
 * upgrades whose ids the profile owns and a boost. Each test hands over all the upgrades at
 * construction, then changes the fake profile's owned ids and calls refresh(), because a new set
 * of ids counts only after that call. Boosts are set and removed with no refresh in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Fixtures.h"
#include "td/parser/RealMineTemplate.h"
#include "td/parser/RealRayTemplate.h"
#include "td/parser/RealRockTemplate.h"

namespace td::parser {
namespace {

using testing::FakeProfile;

std::shared_ptr<UpgradeTemplate> upgrade(uint32_t id) {
    return std::make_shared<UpgradeTemplate>(id, 1);
}

TEST(RealRayTemplate, TakesTheLongestOwnedTimeAndKeepsItsSplash) {
    auto profile = std::make_shared<FakeProfile>();
    auto ray = std::make_shared<RayTemplate>(nullptr, 40, 2, 1, 3000, 15);
    auto longer = upgrade(1), shorter = upgrade(2), shortest = upgrade(3);
    longer->setTime(4000);
    longer->setRange(1.5);
    shorter->setTime(3500);
    shortest->setTime(2000);
    RealRayTemplate real(ray, {longer, shorter, shortest}, profile);
    real.refresh();
    EXPECT_EQ(real.getTime(), 3000u);
    EXPECT_EQ(real.getInfo()->getSplash(), 2);

    // Upgrade 3 is owned, but its 2000 is below the base 3000, so the base time stands.
    profile->owned = {3};
    real.refresh();
    EXPECT_EQ(real.getTime(), 3000u);

    profile->owned = {1, 2, 3};
    real.refresh();
    EXPECT_EQ(real.getTime(), 4000u);
    // The upgrade's 1.5 works as a factor on the range, 2 x 1.5 = 3, while the splash stays at 2.
    EXPECT_EQ(real.getInfo()->getRange(), 3);
    EXPECT_EQ(real.getInfo()->getSplash(), 2);
    EXPECT_EQ(real.getCost(), 15u);

    // A boost is never applied to the ray.
    auto boost = std::make_shared<BoostTemplate>(1, 1, 5);
    boost->setDamage(true);
    real.setBoost(boost);
    EXPECT_EQ(real.getInfo()->getDamage(), 40);
    EXPECT_EQ(real.getTime(), 4000u);
}

TEST(RealMineTemplate, OnlyTheLargestExtraMineCountCounts) {
    auto profile = std::make_shared<FakeProfile>();
    auto mine = std::make_shared<MineTemplate>(nullptr, 25, 0.5, 1.5, 3, 10);
    auto one = upgrade(1), two = upgrade(2);
    one->setNumber(1);
    two->setNumber(2);
    RealMineTemplate real(mine, {one, two}, profile);
    profile->owned = {1, 2};
    real.refresh();
    // Base 3 plus the larger extra 2 gives 5; adding both extras would give 6.
    EXPECT_EQ(real.getNumber(), 5u);
    EXPECT_EQ(real.getInfo()->getRate(), 0);
    EXPECT_EQ(real.getInfo()->getSplash(), 1.5);
    real.setBoost(std::make_shared<BoostTemplate>(1, 1, 5));
    EXPECT_EQ(real.getNumber(), 5u);
}

TEST(RealRockTemplate, LargestExtrasThenTheBoostRoundedUp) {
    auto profile = std::make_shared<FakeProfile>();
    auto rock = std::make_shared<RockTemplate>(100, 5);
    auto a = upgrade(1), b = upgrade(2);
    a->setHp(50);
    a->setRepair(2);
    b->setHp(30);
    b->setRepair(5);
    RealRockTemplate real(rock, {a, b}, profile);
    real.refresh();
    EXPECT_EQ(real.getHp(), 100u);
    EXPECT_EQ(real.getRepair(), 0);

    profile->owned = {1, 2};
    real.refresh();
    // Each value takes its own maximum: 100 + 50 comes from a, the repair of 5 from b.
    EXPECT_EQ(real.getHp(), 150u);
    EXPECT_EQ(real.getRepair(), 5);
    auto boost = std::make_shared<BoostTemplate>(0, 10, 1.25);
    boost->setHp(true);
    // The boost multiplies the upgraded 150, not the base 100.
    real.setBoost(boost);
    EXPECT_EQ(real.getHp(), 188u);  // 187.5 rounded up
    real.removeBoost();
    EXPECT_EQ(real.getHp(), 150u);
}

}  // namespace
}  // namespace td::parser
