/*
 * Pins the number and selection rules of the campaign templates on small hand-built objects. Mobs
 * give a power, groups sum those powers into a window from minimum to maximum, and survival mode
 * picks a group whose window holds the power of the wave. The other tests cover which mode a level
 * has selected, which mobs and towers a mode knows, and how story pictures are named. Random picks
 * take the draw as an argument, so the results are exact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "td/parser/LocationTemplate.h"
#include "td/parser/StoryTemplate.h"
#include "td/parser/SurvivalTemplate.h"

namespace td::parser {
namespace {

std::shared_ptr<MobTemplate> mob(uint32_t id, uint32_t hp, double speed) {
    return std::make_shared<MobTemplate>(id, hp, speed, nullptr, 0, 0);
}

std::shared_ptr<GroupTemplate> group(uint32_t id, std::vector<uint32_t> ids, std::vector<uint32_t> count,
                                     const MobList& mobs) {
    return std::make_shared<GroupTemplate>(id, std::move(ids), std::move(count), 0, mobs);
}

TEST(MobTemplate, RealPowerCutsTheFraction) {
    // The expected values follow hp * speed * power, plus 1, with the fraction cut: 10 * 1.5 + 1 =
    // 16, at half power 7.5 + 1 gives 8, and at zero power 1 remains.
    auto m = mob(1, 10, 1.5);
    EXPECT_EQ(m->getRealPower(), 16u);
    m->setPower(0.5);
    EXPECT_EQ(m->getRealPower(), 8u);
    m->setPower(0);
    EXPECT_EQ(m->getRealPower(), 1u);
    // A child id with a count of 0 means no child.
    m->setChild(3, 0);
    EXPECT_FALSE(m->hasChild());
}

TEST(GroupTemplate, PowerWindowFromOneOfEachToTheFullCounts) {
    MobList mobs{mob(1, 10, 1.5), mob(2, 4, 1)};  // real powers 16 and 5
    // Kind 77 is not among the mobs and adds nothing: the minimum is 16 + 5 = 21, the maximum 3 *
    // 16 + 4 * 5 = 68.
    auto g = group(1, {1, 2, 77}, {3, 4, 9}, mobs);
    EXPECT_EQ(g->getMinPower(), 21u);
    EXPECT_EQ(g->getMaxPower(), 68u);
}

TEST(LevelTemplate, ModeSelectionFallsBackToTheFirstMode) {
    auto level = std::make_shared<LevelTemplate>(3, 10, game::maps::Coordinate(-10, 20));
    level->addMode(std::make_shared<ModeTemplate>(0, WaveList{}, std::vector<uint32_t>{0}, 100));
    level->addMode(std::make_shared<SurvivalTemplate>(1, std::vector<uint32_t>{0}, 50,
                                                      std::vector<uint32_t>{1}, 0, 0, 0, GroupList{}));
    level->selectMode(1);
    EXPECT_TRUE(level->isSurvival());
    EXPECT_EQ(level->getMode()->getId(), 1u);
    level->selectMode(7);
    EXPECT_FALSE(level->isSurvival());
    EXPECT_EQ(level->getMode()->getId(), 0u);

    LocationTemplate loc(1, {level});
    level->selectMode(1);
    // getLevel hands out the shared level itself and selects a mode on it, the first when none is
    // named, so the earlier choice of mode 1 is lost.
    EXPECT_EQ(loc.getLevel(3), level);
    EXPECT_FALSE(level->isSurvival());
    EXPECT_EQ(loc.getLevel(3, 1)->getMode()->getId(), 1u);
    EXPECT_EQ(loc.getLevel(4, 0), nullptr);
    EXPECT_TRUE(level->isSurvival());  // a missing level selects nothing
}

TEST(ModeTemplate, MobsInFirstSightOrderWithChildKinds) {
    WaveList waves{
        std::make_shared<WaveTemplate>(0, std::vector<uint32_t>{1, 1, 1}, std::vector<uint32_t>{3, 5, 3}, 0),
        std::make_shared<WaveTemplate>(0, std::nullopt, std::vector<uint32_t>{7, 5}, 0)};
    ModeTemplate mode(0, waves, {0, 2}, 100);
    EXPECT_EQ(mode.getMobs(), (std::vector<uint32_t>{3, 5, 7}));
    auto parent = mob(5, 1, 1);
    parent->setChild(9, 2);
    auto grandchild = mob(9, 1, 1);
    grandchild->setChild(11, 1);
    // Child kinds are found through the registry: 9 counts because mob 5 of the waves has it as
    // its child, while 11 hangs only from 9.
    mode.setRegistry(std::make_shared<MobList>(MobList{mob(3, 1, 1), parent, grandchild}), nullptr);
    EXPECT_TRUE(mode.hasMob(9));
    EXPECT_FALSE(mode.hasMob(11));  // children of children do not count
    EXPECT_TRUE(mode.hasTower(2));
    EXPECT_FALSE(mode.hasTower(1));
    EXPECT_TRUE(waves[1]->isFormat1());
    EXPECT_EQ(waves[1]->getHp(), 0u);
}

TEST(ModeTemplate, LevelCapsComeFromTheModeOrElseTheTower) {
    ModeTemplate mode(0, WaveList{}, {0, 1}, 0);
    auto tower = std::make_shared<TowerTemplate>(1, 3, std::vector<uint32_t>{1, 1, 1});
    tower->initShots(nullptr, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    auto towers = std::make_shared<RealTowerList>(
        RealTowerList{std::make_shared<RealTowerTemplate>(tower, UpgradeList{}, nullptr)});
    mode.setRegistry(nullptr, towers);
    // Only tower 0 has a cap in the mode. Tower 1 falls back to the 3 levels of its registered
    // template, and tower 8, known to neither, gets 0.
    mode.setTowerMaxLevels(TowerLevelCaps{{0, 2}});
    EXPECT_EQ(mode.getMaxTowerLevel(0), 2u);
    EXPECT_EQ(mode.getMaxTowerLevel(1), 3u);
    EXPECT_EQ(mode.getMaxTowerLevel(8), 0u);
}

class SurvivalPicks : public ::testing::Test {
protected:
    MobList mobs{mob(1, 10, 1), mob(2, 20, 1), mob(3, 1000, 1)};  // real powers 11, 21, 1001
    // Built from `mobs`, which must therefore stay declared before it.
    GroupList all{group(1, {1}, {5}, mobs), group(2, {1, 2}, {1, 2}, mobs), group(3, {2}, {3}, mobs),
                  group(4, {3}, {1}, mobs)};
};

TEST_F(SurvivalPicks, PowerGrowsWithTheSquareOfTheWave) {
    // The last three numbers are the square, linear and constant terms, and 1 is added: wave 4
    // gives 2 * 16 + 3 * 4 + 10 + 1 = 55.
    SurvivalTemplate s(1, {0}, 0, {1, 2}, 2, 3, 10, all);
    EXPECT_EQ(s.getPower(0), 11u);
    EXPECT_EQ(s.getPower(4), 55u);
    EXPECT_EQ(s.getMobs(), (std::vector<uint32_t>{1, 2}));
    ASSERT_EQ(s.getGroups().size(), 3u);  // group 4 has a kind that is not allowed
}

TEST_F(SurvivalPicks, RoundedPickMakesTheEndsHalfAsLikely) {
    // Power 35 lies in the windows of groups 1 (11..55), 2 (32..53) and 3 (21..63).
    SurvivalTemplate s(1, {0}, 0, {1, 2}, 0, 0, 34, all);
    // The index is the draw times 2 (three groups less one), rounded: 0.2499 gives 0.4998 and
    // index 0, 0.25 gives 0.5 and index 1. The middle group so gets half of the range and each end
    // a quarter.
    const std::pair<double, uint32_t> picks[] = {{0.0, 1},    {0.2499, 1}, {0.25, 2},
                                                 {0.7499, 2}, {0.75, 3},   {0.9999, 3}};
    for (auto [r, id] : picks) EXPECT_EQ(s.getGroup(0, r)->getId(), id) << r;

    // Power 70 fits no window: the pick is made from the whole pool.
    SurvivalTemplate wide(1, {0}, 0, {1, 2}, 0, 0, 69, all);
    EXPECT_EQ(wide.getGroup(0, 0.0)->getId(), 1u);
    EXPECT_EQ(wide.getGroup(0, 0.99)->getId(), 3u);

    // Power 12 fits only group 1.
    SurvivalTemplate one(1, {0}, 0, {1, 2}, 0, 0, 11, all);
    for (double r : {0.0, 0.5, 0.99}) EXPECT_EQ(one.getGroup(0, r)->getId(), 1u);
}

TEST_F(SurvivalPicks, ExpertGroupsTakeOverFromTheirWave) {
    SurvivalTemplate s(1, {0}, 0, {1}, 0, 0, 1000, all);
    s.setExpertMode(10, {4});
    EXPECT_EQ(s.getMobs(), (std::vector<uint32_t>{1, 3}));
    ASSERT_EQ(s.getGroups().size(), 1u);  // the allowed groups are not recomputed
    // Wave 9 has power 1001, beyond group 1's maximum of 55, but group 1 is the whole pool and is
    // still picked.
    EXPECT_EQ(s.getGroup(9, 0.5)->getId(), 1u);
    EXPECT_EQ(s.getGroup(10, 0.5)->getId(), 4u);
    EXPECT_EQ(s.getGroup(500, 0.5)->getId(), 4u);

    SurvivalTemplate never(1, {0}, 0, {1}, 0, 0, 0, all);
    // An expert wave of 0 leaves expert mode off, rather than starting it at the first wave.
    never.setExpertMode(0, {4});
    EXPECT_EQ(never.getGroup(50, 0.5)->getId(), 1u);
    // With no allowed kinds no group qualifies, and the pick is null.
    SurvivalTemplate empty(1, {0}, 0, {}, 0, 0, 0, all);
    EXPECT_EQ(empty.getGroup(0, 0.5), nullptr);
}

TEST(StoryTemplate, PictureNameHasAtLeastTwoDigits) {
    EXPECT_EQ(StoryTemplate(1, 3, 0).getImg(), "story03");
    EXPECT_EQ(StoryTemplate(1, 12, 0).getImg(), "story12");
    EXPECT_EQ(StoryTemplate(1, 105, 0).getImg(), "story105");
}

}  // namespace
}  // namespace td::parser
