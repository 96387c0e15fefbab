/*
 * Follows a shot from the pool to its landing, and checks what the landing does to the target and
 * the mobs around it. Taking a shot reserves its damage on the target, each step moves it towards
 * the target's present position, and the landing delivers the hit and takes the reservation back.
 * Splash and chain then look for victims in the mob list of the installed TestField, which also
 * records the shots added and removed. A shot goes back to the pool at once, or when its impact
 * clip ends, and is later handed out again, so nothing from its last use may remain.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Doubles.h"
#include "td/game/towers/Splash.h"

namespace td::game::testing {
namespace {

using towers::Shot;

// The field is installed after the base fixture is set up. Splash and chain search its mobs, and
// the tests read the chain shots from its added list.
class Shots : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        field = TestField::install();
    }
    // A plain shot from (x, y) at the target.
    std::shared_ptr<Shot> fire(double x, double y, const std::shared_ptr<FakeMob>& target,
                               double damage = 10) {
        // The shot comes from the pool, so it may be one that has flown before. Effects, splash
        // and chain are set on it afterwards, before the first step.
        return Pool::getInstance().getShot(99, x, y, damage, target);
    }
    std::shared_ptr<TestField> field;
};

TEST_F(Shots, AShotHomesFifteenPixelsAFrameAndLandsOnTheTargetPoint) {
    auto mob = FakeMob::at(100, 40);
    auto shot = fire(100, 0, mob);
    EXPECT_DOUBLE_EQ(mob->reserved, 10);
    // The path in y is 0, 15, 30, 45 and then 55: the last gap of 10 is shorter than a step of 15,
    // so the shot stops on the target point and does not overshoot.
    step(1);
    EXPECT_DOUBLE_EQ(shot->getY(), 15);
    mob->setY(55);  // the target moves: the shot follows
    step(2);
    EXPECT_DOUBLE_EQ(shot->getY(), 45);
    EXPECT_TRUE(mob->hits.empty());
    step(1);  // 10 from the target: the last step
    EXPECT_DOUBLE_EQ(shot->getY(), 55);
    ASSERT_EQ(mob->hits.size(), 1u);
    EXPECT_DOUBLE_EQ(mob->reserved, 0);
    EXPECT_FALSE(shot->isBusy()) << "without an impact clip the shot is released at once";
    EXPECT_EQ(field->removed, 1);

    // A shot already on the target point lands on its first step; so does one at double speed.
    efm->speedUp();
    auto close = fire(100, 55, mob);
    EXPECT_EQ(close, shot) << "the released shot is handed out again";
    // At double speed a frame holds more movement, but the shot landed and released in its first
    // step must not hit again, so the count rises by exactly one.
    step(1);
    EXPECT_EQ(mob->hits.size(), 2u);
}

TEST_F(Shots, TheSplashHitsEveryOtherLiveMobInItsEllipse) {
    // A splash of 2.5 cells: radii 85 and 42.5 around the landing point (100, 100).
    auto target = FakeMob::at(100, 100);
    struct Row {
        double x, y, extraR, hp;
        bool hit;
    };
    // The border counts as inside: 85 to the side hits and 86 misses, until an extra radius of 2
    // reaches it. Below, 42 hits and 43 misses against 42.5. For (150, 130) the sum is 0.346 +
    // 0.498 = 0.844, inside.
    const Row rows[] = {
        {185, 100, 0, 100, true},   {186, 100, 0, 100, false}, {186, 100, 2, 100, true},
        {100, 142, 0, 100, true},   {100, 143, 0, 100, false}, {150, 130, 0, 100, true},
        {110, 100, 0, 0.05, false},  // dead
    };
    std::vector<std::shared_ptr<FakeMob>> mobs;
    // The target is on the field's list too and stands at the centre of the splash, so only its
    // exclusion from the victims keeps it from being hit twice.
    field->mobs.push_back(target);
    for (const Row& row : rows) {
        auto mob = FakeMob::at(row.x, row.y);
        mob->extraR = row.extraR;
        mob->hp = row.hp;
        mobs.push_back(mob);
        field->mobs.push_back(mob);
    }
    auto shot = fire(100, 100, target, 10);
    shot->setSplash(85, 42.5);
    shot->setPoison(1000, 3);
    step(1);
    ASSERT_EQ(target->hits.size(), 1u) << "the target takes one hit, not a splash hit too";
    for (std::size_t i = 0; i < mobs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(mobs[i]->hits.size(), rows[i].hit ? 1u : 0u);
        if (rows[i].hit) {
            EXPECT_DOUBLE_EQ(mobs[i]->hits[0].damage, 10);
            EXPECT_EQ(mobs[i]->hits[0].poisonTime, 1000u) << "splash hits carry the effects";
            EXPECT_DOUBLE_EQ(mobs[i]->reserved, 0) << "each victim reserved and took the damage";
        }
    }

    // A splash radius of 0 hits nobody but the target.
    auto again = fire(100, 100, target, 10);
    // Released shots are handed out again, so a splash radius left over from the first shot would
    // show here as a second hit on mobs[0].
    step(1);
    EXPECT_EQ(target->hits.size(), 2u);
    EXPECT_EQ(mobs[0]->hits.size(), 1u);
}

// A chain shot carries a fifth of the damage, 10 / 5 = 2, reserved on its new target as for other
// shots. The list's order decides and not the distance: a, 30 away, is taken before c at 10, and d
// gets nothing because both links are used up.
TEST_F(Shots, TheChainSendsAFifthOnToMobsInTheLayersOrder) {
    auto target = FakeMob::at(100, 100);
    auto a = FakeMob::at(130, 100);
    auto b = FakeMob::at(300, 100);  // beyond the chain
    auto c = FakeMob::at(100, 110);
    auto d = FakeMob::at(90, 100);
    auto e = FakeMob::at(160, 100);  // outside radius 51, but its own radius covers the gap
    e->extraR = 10;
    field->mobs = {target, a, b, c, d};
    auto shot = fire(100, 100, target, 10);
    shot->setChain(2, 51, 25.5);
    step(1);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_DOUBLE_EQ(target->hits[0].damage, 10);
    ASSERT_EQ(field->added.size(), 2u) << "two chain shots, to the first two in range";
    EXPECT_EQ(field->added[0]->getMob(), a);
    EXPECT_EQ(field->added[1]->getMob(), c);
    EXPECT_DOUBLE_EQ(a->reserved, 2);
    // The way to a is 30 pixels, two steps of 15, so three steps are enough for both chain shots
    // to land.
    step(3);
    EXPECT_DOUBLE_EQ(a->hits.at(0).damage, 2);
    EXPECT_DOUBLE_EQ(c->hits.at(0).damage, 2);
    EXPECT_TRUE(d->hits.empty());

    // A chain radius of 0 still reaches a mob whose own radius covers the landing point.
    field->mobs = {target, e};
    // Here e is 5 from the landing point, within its own radius of 10, so the chain finds it. At
    // 120 it is 20 away and out of reach, and the count stays at 3. The count also shows that the
    // earlier chain shots did not chain on.
    e->setPosition(105, 100);
    auto zero = fire(100, 100, target, 10);
    zero->setChain(1, 0, 0);
    step(1);
    ASSERT_EQ(field->added.size(), 3u);
    EXPECT_EQ(field->added[2]->getMob(), e);
    e->setPosition(120, 100);
    auto beyond = fire(100, 100, target, 10);
    beyond->setChain(1, 0, 0);
    step(1);
    EXPECT_EQ(field->added.size(), 3u);
}

// Releasing a shot in flight delivers its hit on the spot, however far the target still is.
// Otherwise the damage reserved on the mob would stay reserved with no shot left to settle it.
TEST_F(Shots, AShotReleasedInFlightDeliversItsHitOnce) {
    auto mob = FakeMob::at(0, 500);
    auto shot = fire(0, 0, mob);
    shot->setWound(900, 4, 2);
    step(2);
    shot->release();
    ASSERT_EQ(mob->hits.size(), 1u);
    EXPECT_EQ(mob->hits[0].woundTime, 900u);
    shot->release();
    // The 500 pixels would take 34 steps, so after 60 a hit still pending would have arrived.
    step(60);
    EXPECT_EQ(mob->hits.size(), 1u);
    EXPECT_DOUBLE_EQ(mob->reserved, 0);
}

// A mob that has been released counts as gone even if the pool has given it a new life, so asking
// whether it is in use is not enough. The second row covers that case: without it, an old shot
// would hurt a new mob.
TEST_F(Shots, AShotWhoseTargetWentLandsWhereItIsAndHitsNothing) {
    struct Row {
        const char* name;
        bool handedOutAgain;
    };
    for (const Row& row : {Row{"released", false}, Row{"released and handed out again", true}}) {
        SCOPED_TRACE(row.name);
        auto mob = FakeMob::at(0, 500);
        // The bystander stands at y 60, exactly where the shot is after four steps of 15, so a
        // splash or chain set off at the landing would surely reach it.
        field->mobs = {mob, FakeMob::at(0, 60)};
        auto shot = fire(0, 0, mob);
        shot->setSplash(85, 42.5);
        shot->setChain(3, 100, 100);
        step(4);
        double y = shot->getY();
        mob->release();
        if (row.handedOutAgain) {
            mob->init();
            mob->reserved = 0;
        }
        step(1);
        EXPECT_FALSE(shot->isBusy());
        EXPECT_DOUBLE_EQ(shot->getY(), y) << "it landed at its last point";
        EXPECT_TRUE(mob->hits.empty());
        EXPECT_TRUE(field->added.empty()) << "no chain";
        EXPECT_TRUE(std::static_pointer_cast<FakeMob>(field->mobs[1])->hits.empty()) << "no splash";
        EXPECT_EQ(shot->getMob(), nullptr);
    }
}

// An impact clip of three pictures, and a shot kind that takes one for each use.
class TestSplash : public towers::Splash {
protected:
    // The base class has to build its part first; the clip of three pictures is added to it.
    void setUp() override {
        Splash::setUp();
        addSimpleSplash(BattleClip::Frames(3));
    }
};
class ClipShot : public Shot {
public:
    ClipShot() : Shot(5) {}
    // The clip is taken from the pool for each use and not in the constructor, since the shot is
    // reused while its clip goes back to the pool at the end of each impact.
    void prepare(std::uint32_t level, double x, double y, double damage,
                 const std::shared_ptr<IBreakable>& target) override {
        splash_ = Pool::getInstance().getSplash(5, level);
        Shot::prepare(level, x, y, damage, target);
    }
    std::shared_ptr<towers::Splash> clip() const { return splash_; }
};

TEST_F(Shots, AShotWithAnImpactClipIsReleasedWhenTheClipEnds) {
    towers::TowerFactory::registerSplash(
        5, [](int, std::uint32_t) { return PoolableObject::create<TestSplash>(); });
    towers::TowerFactory::registerShot(5,
                                       [](int, std::uint32_t) { return PoolableObject::create<ClipShot>(); });
    auto mob = FakeMob::at(0, 0);
    // Both makers have to be registered under kind 5 before this call, because taking the shot
    // runs prepare(), which asks the pool for a splash of the same kind.
    auto shot = std::dynamic_pointer_cast<ClipShot>(Pool::getInstance().getShot(5, 0, 0, 10, mob));
    ASSERT_TRUE(shot);
    auto splash = shot->clip();
    ASSERT_TRUE(splash);
    step(1);  // lands; the clip starts (20 a second: a step every 3 frames)
    EXPECT_EQ(mob->hits.size(), 1u);
    EXPECT_TRUE(shot->isBusy());
    EXPECT_TRUE(splash->getSplash()->isPlaying());
    // Three pictures at 3 frames each make 9 frames, after which the clip's end releases both the
    // shot and the splash.
    step(9);
    EXPECT_FALSE(shot->isBusy()) << "released from inside the clip's own end callback";
    EXPECT_FALSE(splash->isBusy());
    EXPECT_FALSE(splash->getSplash()->isPlaying());
    EXPECT_EQ(Pool::getInstance().getSplash(5), splash) << "and reused";
}

}  // namespace
}  // namespace td::game::testing
