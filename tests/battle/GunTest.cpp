/*
 * Checks how guns turn, fire and hit, from single animation steps up to a whole fight. A gun holds
 * the facing it shows and the one it wants: selectDirection or createShot sets the wanted one, and
 * animate turns the turret towards it step by step. Facings run clockwise from 0 for up, through 3
 * for right and 6 for down, to 11. Shots in flight need battle frames from step, and the last test
 * compares two traces of one seeded fight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Doubles.h"
#include "TowerFixture.h"
#include "td/game/towers/gun/BaseGun.h"
#include "td/game/towers/gun/Gun2.h"
#include "td/game/towers/gun/Gun3.h"
#include "td/game/towers/gun/GunMultiSplash.h"
#include "td/game/towers/gun/RocketShot.h"

namespace td::game::testing {
namespace {

using towers::gun::BaseGun;

class Guns : public TowerFixture {
protected:
    std::shared_ptr<BaseGun> gun(std::uint32_t id = 0, std::uint32_t cell = 16) {
        return std::dynamic_pointer_cast<BaseGun>(build(id, cell));
    }
};

TEST_F(Guns, TheTurretFacesItsTargetBySector) {
    battle();
    auto machineGun = gun(0, 16);
    auto cannon = gun(4, 4);
    ASSERT_TRUE(machineGun && cannon);
    struct Row {
        std::shared_ptr<BaseGun> tower;
        double dx, dy;
        std::uint32_t facing;
        const char* what;
    } rows[] = {
        {machineGun, 50, 0, 3, "level and to the right: the table for targets below"},
        {machineGun, -50, 0, 9, "level and to the left"},
        {machineGun, 0, 40, 6, "straight down"},
        {machineGun, 0, -40, 0, "straight up"},
        {machineGun, -30, -30, 10, "up and to the left"},
        {machineGun, 30, 20, 5, "down and to the right"},
        {cannon, 30, 3, 3, "the cannon's wider sector round the axis"},
    };
    for (const auto& row : rows) {
        // The cosine of the angle to the target picks the sector. For (30, 20) it is 30 / 36.06 =
        // 0.83, between the bounds 0.407 and 0.866, which gives facing 5.
        row.tower->selectDirection(row.tower->getX() + row.dx, row.tower->getY() + row.dy);
        EXPECT_EQ(row.tower->getNextDirection(), row.facing) << row.what;
    }
    // Facing 4 differs from the 5 left by the rows, so finding 4 again shows the call kept it. At
    // distance zero there is no angle to take a cosine of.
    machineGun->setDirections(4, 4);
    machineGun->selectDirection(machineGun->getX(), machineGun->getY());
    EXPECT_EQ(machineGun->getNextDirection(), 4u) << "a target on the tower's own point changes nothing";
    // A cosine on a bound belongs to the sector whose upper bound it is.
    EXPECT_EQ(BaseGun::sectorOf(0.866, machineGun->below()), 5);
    EXPECT_EQ(BaseGun::sectorOf(0.407, machineGun->below()), 6);
    EXPECT_EQ(BaseGun::sectorOf(-0.406, machineGun->below()), 7);
    EXPECT_EQ(BaseGun::sectorOf(0.422, cannon->above()), 0);
    // The same cosine falls in different sectors for the two guns, as each has its own table of
    // bounds.
    EXPECT_EQ(BaseGun::sectorOf(0.9, cannon->below()), 5);
    EXPECT_EQ(BaseGun::sectorOf(0.9, machineGun->below()), 4);
}

TEST_F(Guns, TheTurretTurnsOneStepAtATimeTheShortWayRound) {
    battle();
    auto tower = gun();
    // 3 to 9 and back are half turns, six steps either way, and both go by way of 6. 1 to 10 takes
    // three steps across the seam between 0 and 11, against nine the other way.
    struct Row {
        std::int32_t from;
        std::uint32_t to;
        std::vector<std::int32_t> passes;
    } rows[] = {
        {3, 9, {4, 5, 6, 7, 8, 9}},
        {9, 3, {8, 7, 6, 5, 4, 3}},
        {1, 10, {0, 11, 10}},
        {10, 1, {11, 0, 1}},
    };
    for (const auto& row : rows) {
        tower->setDirections(row.from, row.to);
        std::vector<std::int32_t> seen;
        for (std::size_t k = 0; k < row.passes.size(); ++k) {
            tower->animate();
            seen.push_back(tower->getDirection());
        }
        EXPECT_EQ(seen, row.passes) << row.from << " to " << row.to;
    }
}

TEST_F(Guns, AShotThatNeedsFourTurningStepsEndsItsFirePhaseFirst) {
    battle();
    auto tower = gun();
    // Both facings at 3 leave no turn unfinished, so the four steps from 3 to 7 come from the shot
    // alone.
    tower->setDirections(3, 3);
    auto mob = FakeMob::at(tower->getX() - 40, tower->getY() + 30);  // facing 7
    auto shot = tower->createShot(5, mob);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(tower->isFiring());
    EXPECT_EQ(tower->getNextDirection(), 7u);
    for (int k = 0; k < 3; ++k) tower->animate();
    EXPECT_EQ(tower->getDirection(), 6);
    EXPECT_TRUE(tower->isFiring()) << "three turning steps took the place of the fire pictures";
    tower->animate();
    EXPECT_FALSE(tower->isFiring());
    EXPECT_EQ(tower->getDirection(), 7) << "the fourth turn is taken in the idle phase of the same step";
    EXPECT_GE(tower->getIdleCounter(), 60u);
    EXPECT_LE(tower->getIdleCounter(), 120u);
}

TEST_F(Guns, TheMachineGunsImpactScattersThreeBurstsAndEndsWithTheFirst) {
    battle();
    auto tower = gun();
    auto mob = FakeMob::at(tower->getX(), tower->getY() + 40);
    auto shot = tower->createShot(5, mob);
    step(10);
    ASSERT_EQ(mob->hits.size(), 1u);
    const auto& impacts = Pool::getInstance().getList("sp00");
    ASSERT_EQ(impacts.size(), 1u);
    const auto& bursts = Pool::getInstance().getList("sp90");
    // The list still holds objects that were given back, so its size tells how many bursts were
    // made and isBusy whether they are in use.
    EXPECT_EQ(bursts.size(), 3u);
    for (const auto& burst : bursts) {
        EXPECT_LE(std::abs(burst->getX()), 20);
        EXPECT_LE(std::abs(burst->getY()), 20);
        EXPECT_FALSE(burst->isBusy()) << "given back with the impact";
    }
    EXPECT_FALSE(shot->isBusy()) << "the shot ended with the first burst";
}

TEST_F(Guns, TheRocketLauncherFiresOnceAVolleyThenLoadsAndHolds) {
    // The launcher has 4 idle and 2 fire pictures for back and front, and 3 for loading. The step
    // counts below rest on these numbers.
    std::vector<std::string> pictures;
    for (const char* prefix : {"gun/idle5/back/", "gun/idle5/front/"})
        for (auto& name : frames(prefix, 4)) pictures.push_back(name);
    for (const char* prefix : {"gun/fire5/back/", "gun/fire5/front/"})
        for (auto& name : frames(prefix, 2)) pictures.push_back(name);
    for (auto& name : frames("gun/rocket5/set/", 3)) pictures.push_back(name);
    fakeAtlas("towers", pictures);
    battle();
    auto launcher = std::dynamic_pointer_cast<towers::gun::Gun3>(build(5, 16));
    ASSERT_TRUE(launcher);
    EXPECT_EQ(launcher->getAnimState(), towers::gun::Gun3::IDLE);
    auto a = FakeMob::at(launcher->getX(), launcher->getY() + 30);
    auto b = FakeMob::at(launcher->getX() + 10, launcher->getY() + 30);
    launcher->createShot(90, a);
    launcher->animate();
    launcher->createShot(90, b);  // the same volley: the fire pictures go on
    EXPECT_EQ(launcher->getAnimState(), towers::gun::Gun3::FIRE);
    EXPECT_EQ(launcher->getCounter(), 1u);
    EXPECT_FALSE(launcher->isRocketShown());
    launcher->animate();
    launcher->animate();  // both fire pictures shown: back to the idle loop, loading from 0
    EXPECT_EQ(launcher->getAnimState(), towers::gun::Gun3::IDLE);
    EXPECT_TRUE(launcher->isRocketShown());
    EXPECT_EQ(launcher->getSetCounter(), 1u);
    // With the step above these make seven idle steps, once round the 4 pictures and three
    // further, hence counter 3. They also outlast the 3 loading pictures.
    for (int k = 0; k < 6; ++k) launcher->animate();
    EXPECT_EQ(launcher->getCounter(), 3u) << "the idle loop goes round";
    EXPECT_TRUE(launcher->isRocketShown()) << "the loaded rocket stays until the next firing";
}

TEST_F(Guns, ARocketClimbsOverTheTopAndFallsOnThePointItsTargetStoodOn) {
    battle();
    auto field = TestField::install();
    auto target = FakeMob::at(150, 300);
    auto near = FakeMob::at(190, 305);   // by the impact point
    auto below = FakeMob::at(150, 470);  // by where the rocket's own point comes to rest
    field->mobs = {target, near, below};
    auto shot = Pool::getInstance().getShot(5, 100, 280, 90, target, 0);
    auto rocket = std::dynamic_pointer_cast<towers::gun::RocketShot>(shot);
    ASSERT_TRUE(rocket);
    // The splash is 85 by 42.5 px. near lies 40 right of and 5 below the impact point (150, 300)
    // and is hit, while below lies 170 under it and is not.
    rocket->setSplash(2.5 * 34, 2.5 * 17);
    int frames = 0;
    while (!rocket->isDown() && frames < 100) {
        step();
        ++frames;
    }
    // After 14 steps the rocket is at 280 - 280 = 0, and the 15th takes it to -20.
    EXPECT_EQ(frames, 15) << "20 px a step from 280 until above the top";
    EXPECT_EQ(rocket->getX(), 150) << "over the target";
    EXPECT_EQ(rocket->getTargetY(), 300);
    target->setPosition(400, 400);  // walks away after the top: the fall keeps its point
    while (shot->isBusy() && frames < 200) {
        step();
        ++frames;
    }
    // The rocket's own point ends close to the mob at y 470, so a splash centred there would hit
    // below and miss near.
    EXPECT_NEAR(rocket->getY(), 475, 35);
    EXPECT_EQ(target->hits.size(), 1u) << "the hit goes to the target wherever it walked";
    EXPECT_EQ(near->hits.size(), 1u) << "the splash is centred on the point read at the top";
    EXPECT_TRUE(below->hits.empty());
}

class GunFight : public Guns {
protected:
    // A gun and a cannon firing at walking targets, traced by the layer's checksum every frame.
    std::string fight(std::uint64_t seed) {
        // Seeding comes before the battle and the builds, so random draws made there repeat too.
        platform::Random::seedAll(seed);
        auto layer = battle();
        build(0, 2);
        build(4, 16);
        auto field = TestField::install();
        std::vector<std::shared_ptr<FakeMob>> mobs;
        for (int i = 0; i < 4; ++i) {
            // The mobs start 60 px apart and walk down 1 px a frame, so they come in one after
            // another. The last, from -180, reaches 0 in the final frame.
            auto mob = FakeMob::at(100 + 30 * i, -60.0 * i);
            mob->hp = mob->maxHp = 400;
            mobs.push_back(mob);
            field->mobs.push_back(mob);
        }
        std::ostringstream trace;
        // The address of tag gives this call a key of its own. The function refers to locals of
        // fight, so it has to be removed before they go out of scope.
        int tag = 0;
        efm->addFunction(5, utils::FrameKey::of(&tag), [&] {
            for (const auto& object : layer->getObjects()) {
                auto shooter = std::dynamic_pointer_cast<towers::ShootingObject>(object);
                if (!shooter || !shooter->canShoot()) continue;
                for (const auto& shot : shooter->shoot(field->mobs)) layer->addShot(shot);
            }
        });
        for (int f = 0; f < 180; ++f) {
            for (auto& mob : mobs) mob->setY(mob->getY() + 1);
            step();
            trace << layer->checksum();
            for (auto& mob : mobs) trace << " " << mob->hp;
            trace << "\n";
        }
        efm->removeFunction(5, utils::FrameKey::of(&tag));
        return trace.str();
    }
};

TEST_F(GunFight, TheSameSeedGivesTheSameFightFrameByFrame) {
    std::string first = fight(11);
    // Sets the fixture up anew, so the second fight does not go on from the battle of the first.
    SetUp();
    std::string second = fight(11);
    EXPECT_EQ(first, second);
    // Two fights without hits would match as well. 397 is 400 less 3 points of damage, and the
    // space in front ties it to a mob's hit points, as the checksum starts its line.
    EXPECT_NE(first.find(" 397"), std::string::npos) << "the guns hit";
}

}  // namespace
}  // namespace td::game::testing
