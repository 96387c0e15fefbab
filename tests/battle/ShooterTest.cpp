/*
 * Checks how a shooter times its shots, picks its targets and rolls the damage and effects of a
 * shot. Most tests build a template with shooting(attack, rate, damage, range), wrap it in a
 * TestShooter and start its animation, which loads the reload counter. The counter then runs down
 * on the game clock through step(), or one tick at a time through handleCounter(). shoot() chooses
 * among targets and reloads, while getShot() rolls a single shot on a given target. The rolls are
 * made repeatable by scriptDraws(), whose values are used up in a fixed order, so a script has to
 * line up with that order.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Doubles.h"
#include "td/game/towers/AuraHandler.h"

namespace td::game::testing {
namespace {

using towers::ShootingObject;

class Shooter : public BattleFixture {};

// The shot time is the counter's ticks per second divided by the rate, cut to whole ticks. Rate
// 1.2 gives 10 / 1.2 = 8.33, so 8 ticks at 60 frames a second, and 15 / 1.2 = 12.5, so 12 ticks at
// 30.
TEST_F(Shooter, ShotTimesInTicksAtBothFrameRates) {
    struct Row {
        double rate;
        std::uint32_t at60, at30;
    };
    // The last two rows are the limits: a rate of 0 and a huge rate both end at the shortest shot
    // time, which is 2 ticks at 60 frames a second and 1 tick at 30.
    const Row rows[] = {{5, 2, 3},      {4, 2, 3}, {1.2, 8, 12}, {0.6, 16, 25},
                        {0.25, 40, 60}, {0, 2, 1}, {1e300, 2, 1}};
    for (std::uint32_t fps : {60u, 30u}) {
        // The frame rate has to be set before the shooter is made and started, because the
        // counter's ticks per second, and so the shot time, follow from it.
        start(fps);
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << "rate " << row.rate << " at " << fps);
            auto shooter = TestShooter::with(shooting("mechanic", row.rate, 1, 1));
            shooter->startAnimation();
            EXPECT_EQ(ShootingObject::COUNTER_FPS, fps == 60 ? 10u : 15u);
            EXPECT_EQ(shooter->getShotTime(), fps == 60 ? row.at60 : row.at30);
            EXPECT_EQ(shooter->canShoot(), false);
            shooter->release();
        }
    }
}

// The expected frames fit a first tick on frame 1 and then one each interval: 1 + (ticks - 1) *
// interval. That is 1 + 6 = 7 at 60 frames a second, 1 + 3 = 4 doubled, 1 + 2 * 2 = 5 at 30, and 1
// + 2 * 1 = 3 doubled.
TEST_F(Shooter, TheReloadCountsOnTheGameClockAtNormalAndDoubleSpeed) {
    struct Row {
        std::uint32_t fps;
        bool doubled;
        int framesToFire;  // frames after the start until the shooter may fire
    };
    // Rate 4: 2 ticks at 60 frames a second (a tick every 6 frames), 3 at 30 (every 2).
    const Row rows[] = {{60, false, 7}, {60, true, 4}, {30, false, 5}, {30, true, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.fps << (row.doubled ? " x2" : ""));
        start(row.fps);
        if (row.doubled) efm->speedUp();
        auto shooter = TestShooter::with(shooting("mechanic", 4, 1, 1));
        shooter->startAnimation();
        int frames = 0;
        // The limit of 100 frames turns a shooter that stays unready into a failed comparison
        // instead of an endless loop.
        while (!shooter->canShoot() && frames < 100) {
            step();
            ++frames;
        }
        EXPECT_EQ(frames, row.framesToFire);
    }
}

TEST_F(Shooter, EveryStartAndResumeWaitsAFullShotTime) {
    auto shooter = TestShooter::with(shooting("mechanic", 1.2, 1, 1));
    shooter->startAnimation();
    // One second is 10 ticks, enough to run down the 8 ticks of rate 1.2, so the counter is below
    // its start value before the pause. Otherwise the check after unpause() would prove nothing.
    step(60);
    EXPECT_LT(shooter->getShotCounter(), 8u);
    shooter->pause();
    shooter->unpause();
    EXPECT_EQ(shooter->getShotCounter(), 8u);

    auto supply = TestShooter::with(shooting("chaos", 0, 0, 3.7));
    supply->startAnimation();
    // Two seconds are far more than the shortest shot time, so the counter alone would allow a
    // shot by now. What holds the fire is the rate of 0 itself.
    step(120);
    EXPECT_FALSE(supply->canShoot()) << "a rate of 0 never fires";
    EXPECT_EQ(supply->getShotTime(), ShootingObject::MIN_SHOT_TIME);
}

TEST_F(Shooter, RangeIsAnEllipseWidenedByTheTargetsRadius) {
    auto shooter = TestShooter::with(shooting("mechanic", 1, 1, 1), 100, 200);
    shooter->startAnimation();  // radii 42.976 by 21.488
    struct Row {
        double dx, dy, extraR;
        bool in;
    };
    // The pairs stand on either side of the border. For (30, 15) the sum of squares is 0.487 +
    // 0.487 = 0.975, inside; for (31, 16) it is 0.520 + 0.554 = 1.075, outside. An extra radius of
    // 1 lets the target at 43 in, as 42.976 + 1 reaches it.
    const Row rows[] = {{42, 0, 0, true},   {43, 0, 0, false}, {43, 0, 1, true},   {0, 21, 0, true},
                        {0, -22, 0, false}, {30, 15, 0, true}, {31, 16, 0, false}, {-42, 0, 0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.dx << "," << row.dy << " +" << row.extraR);
        auto mob = FakeMob::at(100 + row.dx, 200 + row.dy);
        mob->extraR = row.extraR;
        EXPECT_EQ(shooter->isInRange(*mob), row.in);
    }
    // The offset moves the centre of the ellipse to (100, 217). The mob at y 238 is then 21 away,
    // inside 21.488, where it would be 38 away without the offset.
    shooter->rangeOffset_ = maps::Coordinate(0, 17);
    EXPECT_TRUE(shooter->isInRange(*FakeMob::at(100, 238)));
}

// Mobs the attack prefers are picked first, whatever their priority, and the highest priority
// decides within each group. The rows show mechanic preferring mechanical mobs and magic the
// others. On a tie the earlier mob stays, except at priority 0, where a later one replaces it.
TEST_F(Shooter, TargetsByPreferenceThenPriority) {
    struct Row {
        const char* name;
        const char* attack;
        std::uint32_t multiShots;
        std::vector<std::pair<double, bool>> mobs;  // priority, mechanical
        std::vector<int> shot;                      // indexes of the mobs shot, in order
    };
    // In the row with three picks, magic takes the only mob that is not mechanical (index 1)
    // despite its priority of 1, then fills up with priorities 5 and 3 (indexes 0 and 2). With
    // more picks than targets, a mob gets one shot and no second.
    const Row rows[] = {
        {"equal priorities: the earlier", "mechanic", 1, {{2, true}, {2, true}}, {0}},
        {"the highest priority", "mechanic", 1, {{1, true}, {3, true}, {2, true}}, {1}},
        {"priority 0 gives way: the last", "chaos", 1, {{0, false}, {0, false}, {0, false}}, {2}},
        {"preferred first", "mechanic", 1, {{9, false}, {1, true}}, {1}},
        {"no preferred: any", "magic", 1, {{2, true}, {5, true}}, {1}},
        {"three picks, one preferred", "magic", 3, {{5, true}, {1, false}, {3, true}, {1, true}}, {1, 0, 2}},
        {"more picks than targets", "chaos", 3, {{1, false}, {2, false}}, {1, 0}},
        {"no picks", "chaos", 0, {{1, false}}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto t = shooting(row.attack, 1, 1, 5);
        t->setMultiShot(row.multiShots);
        auto shooter = TestShooter::with(t);
        shooter->startAnimation();
        // Rate 1 reloads in 10 ticks, which 61 frames cover, so the counter is at 0. That makes
        // the counter check after the volley meaningful: it shows whether shoot() reloaded.
        step(61);
        ASSERT_EQ(shooter->getShotCounter(), 0u);
        Targets targets;
        std::vector<std::shared_ptr<FakeMob>> mobs;
        for (auto [priority, mech] : row.mobs) {
            auto mob = FakeMob::at(10, 10, priority);
            mob->mech = mech;
            mobs.push_back(mob);
            targets.push_back(mob);
        }
        auto shots = shooter->shoot(targets);
        ASSERT_EQ(shots.size(), row.shot.size());
        for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(shots[i]->getMob(), mobs[row.shot[i]]) << i;
        // Only a volley that fired starts a new reload. With nothing shot the counter stays at 0
        // and the shooter remains ready.
        EXPECT_EQ(shooter->getShotCounter(), shots.empty() ? 0u : shooter->getShotTime());
    }
}

// Each unfit target has a higher priority than the one that is left, so a missing filter would
// show as a wrong pick. An hp of 0.1 already counts as dead.
TEST_F(Shooter, OnlyLiveBreakableTargetsInRangeAreShot) {
    auto shooter = TestShooter::with(shooting("chaos", 1, 1, 1));
    shooter->startAnimation();
    auto far = FakeMob::at(500, 0, 9);
    auto dead = FakeMob::at(1, 0, 8);
    dead->hp = 0.1;
    auto gone = FakeMob::at(2, 0, 7);
    gone->release();
    auto near = FakeMob::at(3, 0, 1);
    // The volley goes out right after the start, before the reload is over: shoot() does not check
    // the counter, so callers have to ask canShoot() first. A null entry among the targets is
    // skipped.
    auto shots = shooter->shoot({far, dead, gone, nullptr, near});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->getMob(), near);
}

// A headshot does the target's full hp of 1000 as damage and a crit 10 * 3 = 30 past the armour,
// while a normal hit is 10 * 0.5 = 5. The bonus of 7 comes on top after the armour, hence 12 in
// the last row. A boss skips the headshot draw altogether, which is why its count is 7.
TEST_F(Shooter, TheDamageRollAgainstScriptedDraws) {
    struct Row {
        const char* name;
        bool boss;
        double headshotHp;
        std::deque<double> draws;
        double damage;
        int drawsMade;
    };
    // Damage 10, armour 0.5, headshots at 0.3 for targets at up to the row's share of full hp
    // (the target has 100 of 1000), crits at 0.5 tripling, bonuses at 0.5 adding 7; 0.99 fails
    // every test. Draws: headshot, crit (unless headshot), bonus, five effects, killer (only
    // when the target will die).
    const Row rows[] = {
        {"headshot at its chance", false, 0.2, {0.3, 0.99}, 1000, 8},
        {"headshot and bonus", false, 0.2, {0.1, 0.5}, 1007, 8},
        {"headshot draw passes, target too healthy", false, 0.05, {0.0, 0.99, 0.99}, 5, 8},
        {"a boss is never headshot", true, 0.2, {0.1, 0.99}, 30, 7},
        {"crit ignores armour", false, 0.2, {0.99, 0.5, 0.99}, 30, 8},
        {"armour on a normal hit", false, 0.2, {0.99, 0.99, 0.99}, 5, 8},
        {"bonus on a normal hit", false, 0.2, {0.99, 0.99, 0.5}, 12, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto t = shooting("mechanic", 1, 10, 5);
        t->setHeadshot(0.3, row.headshotHp);
        t->setCrit(0.5, 3);
        t->setBonus(0.5, 7);
        auto shooter = TestShooter::with(t);
        auto mob = FakeMob::at(0, 0);
        mob->hp = 100;
        mob->maxHp = 1000;
        mob->armor = 0.5;
        mob->boss = row.boss;
        scriptDraws(row.draws);
        auto shot = shooter->getShot(mob);
        ASSERT_TRUE(shot);
        EXPECT_DOUBLE_EQ(shot->getDamage(), row.damage);
        EXPECT_DOUBLE_EQ(mob->reserved, row.damage) << "fired shots reserve their damage";
        // The number of draws is checked as well as the damage: one draw more or less would shift
        // each later roll of a seeded battle.
        EXPECT_EQ(draws(), row.drawsMade);
    }

    // A chance of 0 never passes, not even on a draw of 0.
    auto t = shooting("mechanic", 1, 10, 5);
    auto shooter = TestShooter::with(t);
    // A draw equal to the chance passes, as the 0.3 in the first row shows, so a chance of 0 needs
    // a rule of its own to fail on a draw of 0.
    scriptDraws({0.0, 0.0, 0.0});
    EXPECT_DOUBLE_EQ(shooter->getShot(FakeMob::at(0, 0))->getDamage(), 10);
}

// The first three draws fail headshot, crit and bonus. The next five belong to poison, fire,
// wound, shock and undressing in this order, so the 0.6 falls to the fire with its chance of 0.5.
// Slow time, splash and chain have no chance and take no draw.
TEST_F(Shooter, EffectsAreRolledInOrderAndCarriedAsWholeNumbers) {
    auto t = shooting("magic", 1, 10, 5);
    t->setPoison(0.5, 2.7, 1500);
    t->setFire(0.5, 3.2, 900);
    t->setWound(0.5, 4.9, 700, 1.5);
    t->setShock(0.5, 300);
    t->setUndressing(0.5, 2000, 1.4);
    t->setSlowTime(1200);
    t->setSplash(2.5);
    t->setChain(2, 1.5);
    auto shooter = TestShooter::with(t);
    // Everything passes but the fire.
    scriptDraws({0.99, 0.99, 0.99, 0.1, 0.6, 0.1, 0.1, 0.1});
    auto shot = shooter->getShot(FakeMob::at(0, 0));
    EXPECT_EQ(shot->getPoisonTime(), 1500u);
    // Effect damage is cut, not rounded: 2.7 becomes 2 and, below, 4.9 becomes 4. The slowing and
    // reduction factors keep their fractions.
    EXPECT_EQ(shot->getPoisonDamage(), 2u);
    EXPECT_EQ(shot->getFireTime(), 0u);
    EXPECT_EQ(shot->getWoundDamage(), 4u);
    EXPECT_DOUBLE_EQ(shot->getWoundSlow(), 1.5);
    EXPECT_EQ(shot->getShock(), 300u);
    EXPECT_EQ(shot->getUndressingTime(), 2000u);
    EXPECT_DOUBLE_EQ(shot->getReduction(), 1.4);
    EXPECT_EQ(shot->getSlowTime(), 1200u);
    // Splash and chain ranges become pixels at 34 a cell, with the vertical radius half the
    // horizontal: 2.5 * 34 = 85 and 42.5, then 1.5 * 34 = 51 and 25.5.
    EXPECT_DOUBLE_EQ(shot->getSrx(), 85);
    EXPECT_DOUBLE_EQ(shot->getSry(), 42.5);
    EXPECT_EQ(shot->getChain(), 2u);
    EXPECT_DOUBLE_EQ(shot->getChainRx(), 51);
    EXPECT_DOUBLE_EQ(shot->getChainRy(), 25.5);
}

// An aura that doubles the damage and leaves rate and range at a factor of 1, so a change in the
// result can come only from the damage factor.
class Doubler : public towers::AuraHandler {
public:
    void init(towers::ShootingObject&) override {}
    void start() override {}
    void stop() override {}
    void destroy() override {}
    double getRate() const override { return 1; }
    double getRange() const override { return 1; }
    double getDamage() const override { return 2; }
};
class AuraShooter : public TestShooter {
public:
    std::shared_ptr<towers::AuraHandler> createAuraHandler() override { return std::make_shared<Doubler>(); }
};

TEST_F(Shooter, TheAuraFactorAppliesToCritsAndBonusesToo) {
    auto shooter = PoolableObject::create<AuraShooter>();
    auto t = shooting("mechanic", 1, 10, 5);
    t->setCrit(0.5, 3);
    t->setBonus(0.5, 7);
    shooter->setTemplate(t);
    shooter->init();
    // The headshot has no chance here but still uses up a draw, so the script starts with a value
    // for it. The other two pass the crit and the bonus, giving (30 + 7) * 2 = 74; an aura applied
    // before the bonus would give 67.
    scriptDraws({0.99, 0.1, 0.1});
    EXPECT_DOUBLE_EQ(shooter->getShot(FakeMob::at(0, 0))->getDamage(), (30 + 7) * 2);
}

TEST_F(Shooter, AKillerHitShortensTheShotTimeForItsBonus) {
    // The soul hunter: rate 0.8, killer chance 0.5, divisor 2.52, 800 ms.
    auto t = shooting("magic", 0.8, 10, 5);
    t->setKiller(0.5, 800, 2.52);
    auto shooter = TestShooter::with(t);
    shooter->startAnimation();
    ASSERT_EQ(shooter->getShotTime(), 12u);

    // The killer is tested only when the damage reserved so far plus this shot reaches the
    // target's hp: 45 + 10 = 55 against 50.
    auto dying = FakeMob::at(0, 0);
    dying->hp = 50;
    dying->reserved = 45;  // shots in flight will nearly kill it; this one finishes it
    // Eight failed tests, then the killer passes.
    scriptDraws({0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.4});
    auto shots = shooter->shoot({dying});
    ASSERT_EQ(shots.size(), 1u);
    // 12 / 2.52 = 4.76 is cut to 4 ticks, and the bonus of 800 ms lasts 8 ticks at 10 a second.
    EXPECT_EQ(shooter->getShotTime(), 4u);
    EXPECT_EQ(shooter->getBonusTime(), 8u);
    EXPECT_EQ(shooter->getShotCounter(), 4u) << "the volley waits the shortened time";

    // One tick takes the bonus down to 7, so the 8 expected after the next hit shows a restart and
    // not merely an unchanged value. The shot time goes to 4 / 2.52 = 1.58, which the floor lifts
    // to 2.
    shooter->handleCounter();
    scriptDraws({0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.4});
    shooter->getShot(dying);
    EXPECT_EQ(shooter->getShotTime(), 2u) << "divided again, down to the floor";
    EXPECT_EQ(shooter->getBonusTime(), 8u) << "the bonus starts again in full";
    // Seven ticks leave the bonus at 1 with the short time still in force; the eighth ends it and
    // brings back 12.
    for (int i = 0; i < 7; ++i) shooter->handleCounter();
    EXPECT_EQ(shooter->getShotTime(), 2u);
    shooter->handleCounter();
    EXPECT_EQ(shooter->getBonusTime(), 0u);
    EXPECT_EQ(shooter->getShotTime(), 12u) << "back to the rate's shot time";

    // A target that will live draws no killer test.
    scriptDraws({});
    shooter->getShot(FakeMob::at(0, 0));
    EXPECT_EQ(draws(), 8);
}

TEST_F(Shooter, AKillerDivisorOfZeroLeavesTheShotTimeAlone) {
    auto t = shooting("magic", 0.8, 10, 5);
    t->setKiller(1, 800, 0);
    auto shooter = TestShooter::with(t);
    shooter->startAnimation();
    auto dying = FakeMob::at(0, 0);
    dying->hp = 1;
    scriptDraws({0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.1});
    // A divisor of 0 is not divided by: the shot time keeps its 12 ticks, though the bonus time
    // still starts.
    shooter->getShot(dying);
    EXPECT_EQ(shooter->getShotTime(), 12u);
    EXPECT_EQ(shooter->getBonusTime(), 8u);
}

}  // namespace
}  // namespace td::game::testing
