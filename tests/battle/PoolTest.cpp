/*
 * Checks the pool and the lookups around it: which object a request gets, how shots and ellipses
 * are keyed, what destruction leaves, and how tower ids turn into names and pictures. Shots are
 * handed out exclusively, so a busy one is passed over and a new one made, while an ellipse is
 * shared by whoever asks for the same radii and colour. Shots come from TowerFactory, where a kind
 * can be registered for an id. The pool and these registrations are shared by the process, so the
 * later tests check that they can be emptied.
 */
#include <gtest/gtest.h>

#include <limits>

#include "BattleFixture.h"
#include "Doubles.h"
#include "platform/display/Canvas.h"
#include "td/game/Ellipse.h"
#include "td/game/maps/MapUtils.h"
#include "td/game/towers/Splash.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::testing {
namespace {

using towers::TowerFactory;
using towers::TowerUtils;

class PoolKeys : public BattleFixture {};

TEST_F(PoolKeys, ObjectsAreReusedInTheOrderTheyWereMade) {
    Pool& pool = Pool::getInstance();
    auto mob = FakeMob::at(0, 900);
    auto first = pool.getShot(99, 0, 0, 1, mob);
    auto second = pool.getShot(99, 0, 0, 1, mob);
    EXPECT_NE(first, second) << "the first is still busy";
    // The key is made of the id and the level: shot 99 at level 0 is sh990, and at level 1 it is
    // sh991.
    EXPECT_EQ(pool.getList("sh990").size(), 2u);
    EXPECT_EQ(first->getId(), -1) << "id 99 is the plain shot";
    // Released in reverse, so the two requests that follow can tell a search in order of creation
    // from one that takes the last object released.
    second->release();
    first->release();
    EXPECT_EQ(pool.getShot(99, 0, 0, 1, mob), first);
    EXPECT_EQ(pool.getShot(99, 0, 0, 1, mob), second);
    EXPECT_EQ(pool.getShot(99, 0, 0, 1, mob, 1)->getLevel(), 1u);
    EXPECT_EQ(pool.getList("sh991").size(), 1u) << "each level has its own key";
}

TEST_F(PoolKeys, IdsWithoutAKindGetThePlainShotAndNoImpactClip) {
    for (int id : {3, 96, 99, 0, 5}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TowerFactory::getShot(id)->getId(), -1);
        EXPECT_EQ(TowerFactory::getSplash(id), nullptr);
    }
    // The pool passes the missing clip on as null, so a caller has to expect no splash.
    EXPECT_EQ(Pool::getInstance().getSplash(3), nullptr);
    TowerFactory::registerShot(
        4, [](int id, std::uint32_t) { return PoolableObject::create<towers::Shot>(id); });
    EXPECT_EQ(TowerFactory::getShot(4)->getId(), 4) << "a kind's registration";
}

TEST_F(PoolKeys, EllipsesAreSharedByTheirRadiiToATenth) {
    Pool& pool = Pool::getInstance();
    struct Row {
        double r;
        const char* key;
    };
    // Radii are rounded to a tenth with halves going up, below zero too: 0.05 becomes 0.1, -0.05
    // becomes 0 and -0.15 becomes -0.1. A whole number has no decimal part in its key, and an
    // infinite radius falls back to 0.
    const Row rows[] = {{236.368, "236.4"}, {118.184, "118.2"},
                        {236.44, "236.4"},  {236.46, "236.5"},
                        {5, "5"},           {0.05, "0.1"},
                        {-0.05, "0"},       {-0.15, "-0.1"},
                        {0, "0"},           {std::numeric_limits<double>::infinity(), "0"}};
    for (const Row& row : rows) EXPECT_EQ(Pool::radiusKey(row.r), row.key) << row.r;

    auto a = pool.getEllipse(236.36, 118.184, Ellipse::RANGE_GREEN);
    // 236.36 and 236.44 both round to 236.4, and 118.184 rounds to 118.2, so the keys are equal.
    // 236.46 rounds to 236.5 and gets its own ellipse, and so does another colour.
    EXPECT_EQ(pool.getEllipse(236.44, 118.2, Ellipse::RANGE_GREEN), a);
    EXPECT_NE(pool.getEllipse(236.46, 118.2, Ellipse::RANGE_GREEN), a);
    EXPECT_NE(pool.getEllipse(236.36, 118.184, Ellipse::RANGE_RED), a);
    EXPECT_DOUBLE_EQ(a->getRx(), 236.4) << "drawn with the rounded radii";
    // Handing out an ellipse does not mark it busy, which would keep the next owner from sharing
    // it.
    EXPECT_FALSE(a->isBusy());

    std::int64_t s1 = pool.nextStamp(), s2 = pool.nextStamp();
    EXPECT_LT(s1, s2) << "two owners in one frame get different stamps";
}

TEST_F(PoolKeys, AnEllipseIsAFillAndFortyBorderPieces) {
    Ellipse ellipse(236.4, 118.2, Ellipse::RANGE_GREEN);
    // One fill and 40 border pieces make 41 shapes. The canvas takes no touches, so the drawn
    // range does not catch taps.
    EXPECT_EQ(ellipse.getCanvas()->shapeCount(), 41);
    EXPECT_FALSE(ellipse.getCanvas()->touchable());
    Ellipse none(0, 0, Ellipse::RANGE_GREEN);
    EXPECT_EQ(none.getCanvas()->shapeCount(), 0) << "no fill of negative size, no piece without a direction";
}

TEST_F(PoolKeys, DestroyEmptiesThePool) {
    auto mob = FakeMob::at(0, 0);
    auto shot = Pool::getInstance().getShot(99, 0, 0, 1, mob);
    // The shot is busy and the ellipse is not, so the test covers both states.
    auto ellipse = Pool::getInstance().getEllipse(10, 5, 1);
    Pool::getInstance().destroy();
    EXPECT_TRUE(shot->isDestroyed());
    EXPECT_TRUE(ellipse->isDestroyed());
    EXPECT_TRUE(Pool::getInstance().getList("sh990").empty());
    // The old ellipse is still held here, so a new one cannot have the same address by chance.
    EXPECT_NE(Pool::getInstance().getEllipse(10, 5, 1), ellipse);
}

// What a battle leaves behind goes when the process-wide objects end: the pool's objects are
// destroyed as a battle's end destroys them, the registered kinds are forgotten and the
// shooters' reload counters are those of 60 frames a second again.
TEST_F(PoolKeys, WhatABattleLeavesGoesWithTheProcessObjects) {
    // At 30 frames a second the reload counter runs at 15 instead of 10, so its return to the
    // default can be seen after the restart.
    start(30);
    auto mob = FakeMob::at(0, 0);
    auto shot = Pool::getInstance().getShot(99, 0, 0, 1, mob);
    auto ellipse = Pool::getInstance().getEllipse(10, 5, 1);
    TowerFactory::registerShot(
        4, [](int id, std::uint32_t) { return PoolableObject::create<towers::Shot>(id); });
    auto shooter = TestShooter::with(shooting("mechanic", 4, 1, 1));
    shooter->startAnimation();
    ASSERT_EQ(towers::ShootingObject::COUNTER_FPS, 15u);
    ASSERT_EQ(TowerFactory::getShot(4)->getId(), 4);

    world->restart();
    EXPECT_TRUE(shot->isDestroyed());
    EXPECT_TRUE(ellipse->isDestroyed());
    // With the registration for id 4 gone, the lookup falls back to the plain shot.
    EXPECT_EQ(TowerFactory::getShot(4)->getId(), -1);
    EXPECT_EQ(towers::ShootingObject::COUNTER_FPS, 10u);
    EXPECT_EQ(towers::ShootingObject::MIN_SHOT_TIME, 2u);
}

TEST_F(PoolKeys, TowerIdsSoundsAndPictures) {
    EXPECT_TRUE(TowerUtils::isTower(7));
    EXPECT_FALSE(TowerUtils::isTower(8));
    EXPECT_TRUE(TowerUtils::isBox(53));
    EXPECT_FALSE(TowerUtils::isBox(46));
    EXPECT_EQ(TowerUtils::getAtlasName(2), "towers2");
    EXPECT_EQ(TowerUtils::getAtlasName(5), "towers");
    struct Row {
        std::uint32_t id, level;
        const char* atlas;
        const char* name;
    };
    // Levels count from 0 and picture numbers from 1, so level 1 gives towerGun2. A level past the
    // last picture is held there, as 5 also gives towerGun2, and the dome's name has no number at
    // all.
    const Row rows[] = {
        {4, 1, "commonUi2", "wiki/towerGun2"},         {11, 0, "commonUi2", "wiki/towerMechDrone1"},
        {42, 0, "commonUi2", "wiki/towerMachinegun1"}, {8, 2, "commonUi2", "wiki/baseDome"},
        {3, 2, "commonUi2", "wiki/towerSupply3"},      {4, 5, "commonUi2", "wiki/towerGun2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.id << " " << row.level);
        auto [atlas, name] = TowerUtils::getTextureName(row.id, row.level);
        EXPECT_EQ(atlas, row.atlas);
        EXPECT_EQ(name, row.name);
    }
    EXPECT_EQ(TowerUtils::getObjectTextureName(46).second, "wiki/towerFreezing1");
    EXPECT_EQ(TowerUtils::getObjectTextureName(49).second, "wiki/pillarDamage");

    // No language file holds these keys here: the key itself stands in.
    EXPECT_EQ(TowerUtils::getName(4), "TOWER_04_TITLE");
    // The id is padded to two digits and the level is not: tower 4 gives 04, while level 2 stays
    // 2.
    EXPECT_EQ(TowerUtils::getDescription(12, 2), "TOWER_12_DESCR_2");
    EXPECT_EQ(TowerUtils::getObjectName(41), "OBJECT_41_TITLE");
    EXPECT_EQ(TowerUtils::getAnalyticsID(4), "tower_04_title");
    // The first two numbers count from 0 and are shown from 1, so 0 and 2 become 1.3. The third is
    // padded to 07 and used as it is.
    EXPECT_EQ(maps::MapUtils::getMapTitle(0, 2, 7), "1.3 MAP_TITLE_07");
}

}  // namespace
}  // namespace td::game::testing
