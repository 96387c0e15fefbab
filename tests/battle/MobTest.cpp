#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Doubles.h"
#include "MobFixture.h"
#include "td/RubyManager.h"
#include "td/game/HpBar.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/BattleRoutines.h"
#include "td/game/mobs/Gold.h"
#include "td/game/mobs/LootHelper.h"
#include "td/game/mobs/MobBar.h"
#include "td/game/mobs/Ruby.h"

namespace td::game::testing {
namespace {

using mobs::Mob;

class Mobs : public MobFixture {};

struct WalkCase {
    std::uint32_t fps;
    bool doubleSpeed;
    double step;  // pixels along x a frame
};

TEST_F(Mobs, AWaveMobWalksTheDiagonalsAtItsSpeedAndFirstTurnsAtHalfACell) {
    // Template speed 1 at 24 animation frames a second: 0.4 px a frame at 60 frames a second,
    // 0.8 at 30, and the mob doubles its own step at double speed.
    for (const WalkCase& c : {WalkCase{60, false, 0.4}, WalkCase{30, false, 0.8}, WalkCase{60, true, 0.8}}) {
        SCOPED_TRACE(::testing::Message() << c.fps << " fps, double " << c.doubleSpeed);
        restart(c.fps);
        if (c.doubleSpeed) efm->speedUp();
        scriptDraws({0.5});  // the spawn offset: int(0.8 x (17 - 17)) = 0
        auto mob = spawn(1);
        const auto& centers = layer->getPaths()[0]->getCenters();
        EXPECT_EQ(mob->getX(), std::round(centers[0].getX()));
        EXPECT_EQ(mob->getDirection(), 1u);  // up-right
        int frames = 0;
        while (mob->getStep() == 0 && frames < 1000) {
            step();
            ++frames;
        }
        // The first turn comes when distance + step reaches 17.
        EXPECT_GE(mob->getDistance() + c.step, 17 - 1e-9);
        EXPECT_LT(mob->getDistance(), 17);
        EXPECT_NEAR(mob->getDistance(), frames * c.step, 1e-9);
        EXPECT_NEAR(mob->getX(), std::round(centers[0].getX()) + frames * c.step, 1e-9);
        EXPECT_NEAR(mob->getY(), std::round(centers[0].getY()) - frames * c.step / 2, 1e-9);
    }
}

TEST_F(Mobs, AMobWalksItsWholeRouteAndLeavesCountedWithItsChildren) {
    auto mob = spawn(2, 1);
    wave::WaveManager::getInstance().init(*level());
    std::int64_t before = wave::WaveManager::getInstance().getMobOnMap();
    std::uint64_t silver = ResourceManager::getInstance().getResource(ResourceManager::SILVER);
    step(5000);
    EXPECT_FALSE(mob->isBusy());
    EXPECT_TRUE(layer->getMobList().empty());
    EXPECT_TRUE(layer->getObjects().getVector().empty());
    // The mob and the two children it never released are gone; nothing is paid.
    EXPECT_EQ(wave::WaveManager::getInstance().getMobOnMap(), before - 3);
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver);
}

struct EffectCase {
    const char* name;
    std::function<void(Mob&)> apply;
    std::function<std::int32_t(const Mob&)> left;
    std::uint32_t fps;
    int frames;  // frames until the time left is 0
};

TEST_F(Mobs, EffectTimesLoseTheTruncatedFrameTimeEveryFrame) {
    // 1000 ms: 17 ms a frame at 60 frames a second (59 frames), 34 at 30 (30 frames).
    const EffectCase cases[] = {
        {"slow", [](Mob& m) { m.slowDown(1000); }, [](const Mob& m) { return m.getSlowTime(); }, 60, 59},
        {"slow", [](Mob& m) { m.slowDown(1000); }, [](const Mob& m) { return m.getSlowTime(); }, 30, 30},
        {"undress", [](Mob& m) { m.undress(1000, 0.5); }, [](const Mob& m) { return m.getUndressingTime(); },
         60, 59},
        {"shock", [](Mob& m) { m.shock(1000); }, [](const Mob& m) { return m.getShockTime(); }, 60, 59},
        {"fire", [](Mob& m) { m.fire(1000, 1); }, [](const Mob& m) { return m.getFireTime(); }, 60, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " at " << c.fps);
        restart(c.fps);
        auto mob = spawn(1);
        c.apply(*mob);
        step(c.frames - 1);
        EXPECT_GT(c.left(*mob), 0);
        step();
        EXPECT_LE(c.left(*mob), 0);
    }
}

TEST_F(Mobs, PoisonTicksOnTheSixtyThirdFrameAndNeverBelowOneHitPoint) {
    auto mob = spawn(3);  // 30 hp
    mob->poison(5000, 4);
    step(62);
    EXPECT_EQ(mob->getHp(), 30);
    step();
    EXPECT_EQ(mob->getHp(), 26);
    EXPECT_EQ(mob->getNextHit(), 0);
    // With 25 reserved (26 - 25 <= 1) the next tick ends the poison without damage.
    mob->setNextHit(25);
    step(62);
    EXPECT_EQ(mob->getHp(), 26);
    EXPECT_EQ(mob->getPoisonTime(), 0);
}

TEST_F(Mobs, AShockedMobStandsStillWithItsTimersFrozen) {
    auto mob = spawn(1);
    mob->slowDown(2000);
    mob->shock(500);
    double x = mob->getX();
    step(29);
    EXPECT_EQ(mob->getX(), x);
    EXPECT_EQ(mob->getSlowTime(), 2000);
    step(2);
    EXPECT_GT(mob->getX(), x);
    EXPECT_LT(mob->getSlowTime(), 2000);
}

TEST_F(Mobs, ABossTakesOnlySlowAndDamageAndRepairsItself) {
    auto boss = spawn(5);
    auto shot = shotAt(boss, 10.5);
    shot->setSlowTime(800);
    shot->setPoison(1000, 5);
    shot->setShock(1000);
    shot->setFire(1000, 5);
    shot->setWound(1000, 5, 2);
    shot->setUndressing(1000, 0.5);
    shot->prepareHit();
    EXPECT_EQ(boss->getHp(), 89);  // 100 - 10.5, stored whole
    EXPECT_EQ(boss->getSlowTime(), 800);
    EXPECT_EQ(boss->getShockTime(), 0);
    EXPECT_EQ(boss->getPoisonTime(), 0);
    EXPECT_EQ(boss->getFireTime(), 0);
    EXPECT_EQ(boss->getWoundTime(), 0);
    EXPECT_EQ(boss->getUndressingTime(), 0);
    // Repair 3 a second: the accumulator gains 16 ms a frame, due on the 63rd frame.
    step(62);
    EXPECT_EQ(boss->getHp(), 89);
    step();
    EXPECT_EQ(boss->getHp(), 92);
}

TEST_F(Mobs, AKilledMobPaysLeavesTheListLiesAsACorpseAndIsCountedOffOnce) {
    auto& waves = wave::WaveManager::getInstance();
    waves.init(*level());
    auto mob = spawn(1);
    std::uint32_t silver = ResourceManager::getInstance().getResource(ResourceManager::SILVER);
    std::int64_t onMap = waves.getMobOnMap();
    hit(mob, 10);
    EXPECT_EQ(mob->getState(), Mob::DIE);
    EXPECT_FALSE(mob->isAlive());
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver + 3);
    EXPECT_TRUE(layer->getMobList().empty());
    EXPECT_EQ(mob->parent(), &layer->getObjects());
    // A second shot on the corpse changes nothing.
    hit(mob, 10);
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver + 3);
    EXPECT_EQ(mob->getNextHit(), 0);
    // Without frames the die sequence ends at once; the corpse lies 31 ticks at 30 a second.
    step(1);
    step(2 * 30);
    EXPECT_TRUE(mob->isBusy());
    step(2 * 2);
    EXPECT_FALSE(mob->isBusy());
    EXPECT_EQ(mob->parent(), nullptr);
    EXPECT_EQ(waves.getMobOnMap(), onMap - 1);
}

TEST_F(Mobs, ADyingParentReleasesItsChildrenWhereItFell) {
    scriptDraws({0.5, 0.0, 0.0});  // spawn offset 0; no ruby, no coin
    auto parent = spawn(2);
    step(200);
    hit(parent, 20);
    ASSERT_EQ(layer->getMobList().size(), 2u);
    for (const auto& child : layer->getMobList()) {
        EXPECT_EQ(child->getId(), 1u);
        EXPECT_EQ(child->getStep(), parent->getStep());
        EXPECT_EQ(child->getDistance(), parent->getDistance());
        // Around the route centre the parent reached last, within half a cell diagonal.
        const auto& c = parent->getPath()->getCenters()[parent->getStep()];
        EXPECT_LE(std::abs(child->getX() - c.getX()), maps::Map::CELL_DIAGONAL / 2 + 1);
        EXPECT_LE(std::abs(child->getY() - c.getY()), maps::Map::CELL_DIAGONAL / 2 + 1);
        EXPECT_NE(child->getDirection(), Mob::UNKNOWN);
    }
}

TEST_F(Mobs, AMobWithALifeLeftRisesWithHalfItsHitPointsAndNoStaleReservation) {
    auto mob = spawn(3);  // 30 hp, one rise after 1000 ms
    std::uint32_t silver = ResourceManager::getInstance().getResource(ResourceManager::SILVER);
    mob->setNextHit(12);  // a shot still in flight
    hit(mob, 30);
    EXPECT_EQ(mob->getState(), Mob::DIE);
    EXPECT_EQ(layer->getMobList().size(), 1u);  // waits listed, not alive
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver);
    step(1);  // the die sequence ends
    EXPECT_EQ(mob->getResCounter(), 33);
    // It rises on the 34th tick of the 30 Hz wait: about 68 frames at 60 frames a second.
    int frames = 0;
    while (mob->getLifes() == 1 && frames < 1000) {
        EXPECT_EQ(mob->getState(), Mob::DIE);
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 68, 1);
    EXPECT_EQ(mob->getLifes(), 0);
    EXPECT_EQ(mob->getNextHit(), 0);
    step(2);
    EXPECT_EQ(mob->getState(), Mob::WALK);
    EXPECT_EQ(mob->getHp(), 15);
    hit(mob, 15);
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver + 7);
    EXPECT_TRUE(layer->getMobList().empty());
}

TEST_F(Mobs, KillAllKillsEveryListedMobOnceAndARisingMobStaysListed) {
    auto a = spawn(1);
    auto b = spawn(3);
    std::uint32_t silver = ResourceManager::getInstance().getResource(ResourceManager::SILVER);
    layer->killAll();
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver + 3);
    ASSERT_EQ(layer->getMobList().size(), 1u);
    EXPECT_EQ(layer->getMobList()[0], b);
    EXPECT_TRUE(layer->getShots().empty());
    EXPECT_EQ(a->getNextHit(), 0);
    step(200);  // no shot lands later
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver + 3);
}

TEST_F(Mobs, LootDropsOnItsOwnDrawsAndATouchOnItsBoxCollectsIt) {
    struct Case {
        std::deque<double> draws;  // spawn offset, ruby draw (and its two placement draws), coin draw
        bool hasRuby, hasGold;
    };
    // Ruby chance 0.5 (drops when r > 0.5), coin chance 0.25 (when r > 0.75).
    const Case cases[] = {{{0.5, 0.51, 0.5, 0.5, 0.76}, true, true},
                          {{0.5, 0.5, 0.75}, false, false},
                          {{0.5, 0.2, 0.9}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.draws[1]);
        restart(60);
        scriptDraws(c.draws);
        auto mob = spawn(2);
        hit(mob, 20);
        int rubies = 0, coins = 0;
        std::shared_ptr<mobs::Loot> coin;
        for (const auto& object : layer->getObjects().getVector()) {
            if (dynamic_cast<mobs::Ruby*>(object.get())) ++rubies;
            if (auto* g = dynamic_cast<mobs::Gold*>(object.get())) {
                ++coins;
                coin = std::static_pointer_cast<mobs::Loot>(object);
                (void)g;
            }
        }
        EXPECT_EQ(rubies, c.hasRuby ? 1 : 0);
        EXPECT_EQ(coins, c.hasGold ? 1 : 0);
        if (coin) {
            EXPECT_EQ(layer->getGold(), 5u);
            std::uint32_t gold = ResourceManager::getInstance().getResource(ResourceManager::GOLD);
            coin->handleClick();  // the pickup itself takes nothing
            EXPECT_TRUE(coin->isBusy());
            coin->getHelper()->handleClick();
            EXPECT_FALSE(coin->isBusy());
            EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::GOLD), gold + 5);
            EXPECT_EQ(layer->getGold(), 0u);
        }
    }
}

TEST_F(Mobs, AKamikazeFiresOnceAndIsGoneCountedOnce) {
    auto& waves = wave::WaveManager::getInstance();
    waves.init(*level());
    auto mob = spawn(4);
    auto rock = FakeMob::at(mob->getX() + 20, mob->getY() - 10, 0);
    rock->extraR = 10;
    std::int64_t onMap = waves.getMobOnMap();
    std::uint32_t silver = ResourceManager::getInstance().getResource(ResourceManager::SILVER);
    step(200);  // a full reload after the first turn
    ASSERT_TRUE(mob->canShoot());
    auto shots = mob->shoot({rock});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FALSE(mob->isAlive());
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver + 4);
    EXPECT_TRUE(layer->getMobList().empty());
    hit(mob, 5);  // a shot still in flight lands on the blown-up mob
    EXPECT_FALSE(mob->canShoot());
    EXPECT_EQ(ResourceManager::getInstance().getResource(ResourceManager::SILVER), silver + 4);
    step(1);  // its fire sequence (none loaded) has played
    EXPECT_FALSE(mob->isBusy());
    EXPECT_EQ(waves.getMobOnMap(), onMap - 1);
    step(100);
    EXPECT_EQ(rock->hits.size(), 1u);
    EXPECT_EQ(rock->hits[0].damage, 50);
}

// A mob fires at its rate in game time, whatever the device: at 60 and at 30 frames a second and
// at each pace of the mob routine (year classes 2012, 2013 and 2015), fired by the routine at a
// gate it keeps in range. The first volley waits a full reload.
TEST_F(Mobs, AMobFiresAtItsRateOnEveryDevice) {
    struct Device {
        const char* what;
        std::uint32_t fps;
        bool device2014;
    };
    const Device devices[] = {{"2012: 30 frames, 5 routine calls a second", 30, false},
                              {"2013: 60 frames, 6 calls", 60, false},
                              {"2015: 60 frames, 10 calls", 60, true}};
    for (const Device& d : devices) {
        for (auto [id, rate] : {std::pair{6u, 1.0}, std::pair{8u, 0.7}}) {
            SCOPED_TRACE(::testing::Message() << d.what << ", rate " << rate);
            restart(d.fps, d.device2014);
            auto mob = spawn(id);
            // Below the mob, which walks down its route, and in reach wherever it stands.
            auto gate = FakeMob::at(mob->getX(), mob->getY() + 600, 0);
            gate->extraR = 2000;
            gate->hp = gate->maxHp = 1e9;
            int fired = 0;
            maps::BattleRoutines routines(layer);
            maps::BattleRoutines::Sources sources;
            sources.breakables = [gate] { return Targets{gate}; };
            sources.onShot = [&fired](const std::shared_ptr<towers::Shot>&) { ++fired; };
            routines.start(sources);
            const int seconds = 60;
            step(static_cast<int>(d.fps) * seconds);
            routines.stop();
            ASSERT_TRUE(mob->isBusy());
            const int expected = static_cast<int>(seconds * rate);
            EXPECT_GE(fired, expected - 1);
            EXPECT_LE(fired, expected);
        }
    }
}

TEST_F(Mobs, AMobFiresOnlyAlongItsFacingDiagonal) {
    auto mob = spawn(4);
    mob->setPosition(200, 200);  // facing up-right
    auto mk = [](double x, double y) {
        auto t = FakeMob::at(x, y, 0);
        t->extraR = 5;
        return t;
    };
    EXPECT_TRUE(mob->checkDirection(*mk(240, 180)));
    EXPECT_FALSE(mob->checkDirection(*mk(160, 180)));  // up-left
    EXPECT_FALSE(mob->checkDirection(*mk(240, 220)));  // below
    EXPECT_FALSE(mob->checkDirection(*mk(240, 200)));  // level counts as below
}

TEST_F(Mobs, TheHealthBarShowsOnlyWhileDamagedAndAlive) {
    // 100 x 1.155 = 115.5 at spawn: a hit of 0.3 stores 115 and the bar appears.
    auto mob = mobs::MobFactory::getMob(5, layer->getPaths()[0], 1.155);
    EXPECT_FALSE(mob->isHpBarShown());
    hit(mob, 0.3);
    EXPECT_EQ(mob->getHp(), 115);
    ASSERT_TRUE(mob->isHpBarShown());
    EXPECT_NEAR(mob->getHpBar()->getGreenWidth(), 60 * 115 / 115.5, 1e-9);
    hit(mob, 200);
    EXPECT_FALSE(mob->isHpBarShown());
    for (auto [hp, width] : {std::pair{-1.0, 0.0}, {0.0, 0.0}, {15.0, 15.0}, {30.0, 30.0}}) {
        HpBar bar(1, 30);
        bar.update(hp, 30);
        EXPECT_EQ(bar.getGreenWidth(), width) << hp;
    }
}

TEST_F(Mobs, EffectIconsShowTheRunningEffectsCentredOnTheRow) {
    mobs::MobBar bar(1);
    for (std::size_t i = 0; i < 6; ++i) bar.setIconWidth(i, 10);
    bar.update(0, 0, 0, 0, 0, false);
    EXPECT_EQ(bar.getVisCounter(), 0u);
    bar.update(0, 500, 0, 0, 700, false);
    EXPECT_EQ(bar.getVisCounter(), 2u);
    EXPECT_TRUE(bar.isShown(mobs::MobBar::POISON));
    EXPECT_TRUE(bar.isShown(mobs::MobBar::ARMOR));
    EXPECT_EQ(bar.getIconX(mobs::MobBar::POISON), -10);
    EXPECT_EQ(bar.getIconX(mobs::MobBar::ARMOR), 0);
    // A walking mob refreshes its row every frame; a shocked one keeps the last state.
    auto mob = spawn(1);
    mob->poison(3000, 1);
    step();
    EXPECT_TRUE(mob->getBar()->isShown(mobs::MobBar::POISON));
    mob->slowDown(1000);
    mob->shock(500);
    step();
    EXPECT_FALSE(mob->getBar()->isShown(mobs::MobBar::FREEZE));
}

TEST_F(Mobs, AReleasedCorpseLeavesNoTimerBehindAndComesBackClean) {
    auto mob = spawn(1);
    hit(mob, 10);
    step(3);  // the corpse timer runs
    layer->stop();
    EXPECT_FALSE(mob->isBusy());
    auto again = spawn(1);
    ASSERT_EQ(again, mob);  // the pool hands the same object out again
    float alpha = again->alpha();
    step(80);  // no stale corpse timer fades or removes it
    EXPECT_TRUE(again->isBusy());
    EXPECT_EQ(again->alpha(), alpha);
    EXPECT_FALSE(again->isHpBarShown());
    EXPECT_FALSE(again->touchable());
    EXPECT_EQ(layer->getMobList().size(), 1u);
}

TEST_F(Mobs, AMobsKindIsRecordedAsMetInTheProfile) {
    EXPECT_FALSE(profile::ProfileHandler::getInstance().hasMob(3));
    spawn(3);
    EXPECT_TRUE(profile::ProfileHandler::getInstance().hasMob(3));
}

TEST_F(Mobs, PriorityStaysFiniteAndRisesToTheRoutesEnd) {
    auto mob = spawn(1);
    double last = 0;
    int frames = 0;
    while (mob->isBusy() && frames++ < 10000) {
        double p = mob->getPriority();
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_GE(p, last);
        last = p;
        step();
    }
}

}  // namespace
}  // namespace td::game::testing
