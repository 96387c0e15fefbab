/*
 * Checks the base: its gate, its crystal, and the breakable-object behaviour they rest on. Shots
 * from the pool carry the damage, and stepping the battle lands them and moves the animations. The
 * fixture records what the gate reports outward, the hit point bar and the GAME_OVER events, so
 * tests can compare these with the gate's own state. The crystal is driven picture by picture, and
 * a small crate stands in for objects that repair themselves.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Doubles.h"
#include "TowerFixture.h"
#include "platform/display/Image.h"
#include "td/game/GameEvent.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Crystal.h"
#include "td/game/towers/base/Dome.h"
#include "td/game/towers/base/Gate.h"

namespace td::game::testing {
namespace {

using towers::base::Gate;

class BaseGate : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        // The picture counts matter to the tests: 4 hit pictures split the gate's hit points into
        // fifths, and 10 crash pictures make the counter end at 10.
        std::vector<std::string> pictures;
        for (auto& name : frames("base/gate/idle", 8)) pictures.push_back(name);
        for (auto& name : frames("base/gate/hit", 4)) pictures.push_back(name);
        for (auto& name : frames("base/gate/crash", 10)) pictures.push_back(name);
        for (auto& name : frames("base/gun2/", 15)) pictures.push_back(name);
        // Pictures told apart: the hit pictures shown are compared.
        std::vector<Region> regions;
        for (auto& name : pictures) regions.push_back({name, 1});
        ownPixelAtlas("pack1", regions);
        // Set before battle() creates the gate, so that the report of the full bar at set-up is
        // recorded as well.
        Gate::setHpBar([this](double hp, double max) { bar.emplace_back(hp, max); });
        TowerDispatcher::getInstance()->addEventListener(GameEvent::GAME_OVER, this,
                                                         [this](platform::Event&) { ++losses; });
        layer = battle();
        gate = layer->getBase()->getGate();
    }

    // A shot of that damage landing on the gate in the next frame.
    void hit(double damage) {
        Pool::getInstance().getShot(99, gate->getTargetX(), gate->getTargetY(), damage, gate);
        step();
    }

    std::shared_ptr<maps::TowerLayer> layer;
    std::shared_ptr<Gate> gate;
    std::vector<std::pair<double, double>> bar;
    int losses = 0;
};

TEST_F(BaseGate, TheBaseStandsInARowAtTheMapsBasePosition) {
    const auto& towers = layer->getBase()->getTowers();
    ASSERT_EQ(towers.size(), 4u);
    // The order is that of getTowers(): the dome comes first and the crystal second, which the
    // casts below and the crystal test rely on.
    std::pair<double, double> expected[] = {{320, 276}, {281, 293}, {181, 338}, {123, 369}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::make_pair(towers[i]->getX(), towers[i]->getY()), expected[i]) << i;
        EXPECT_TRUE(towers[i]->isBusy());
        EXPECT_FALSE(towers[i]->isPlaced()) << "never bought";
        EXPECT_FALSE(towers[i]->canUpdate());
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<towers::base::Dome>(towers[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<towers::base::Crystal>(towers[1]));
    EXPECT_EQ(std::make_pair(gate->getX(), gate->getY()), std::make_pair(174.0, 254.0));
    EXPECT_EQ(layer->getBreakingObjects().front(), gate);
    EXPECT_EQ(layer->getEmptyCells().size(), 47u) << "the base takes no cells of the layer";
}

TEST_F(BaseGate, HitPicturesGoOnFromWhereTheIdleLoopStandsOnePerHit) {
    // The counter moves with the idle loop, so the test waits for its first step; the 60 frame
    // limit keeps a standing loop from hanging the test.
    ASSERT_EQ(bar.back(), std::make_pair(500.0, 500.0)) << "the bar is full at set-up";
    // The idle loop's first step: its position, 1, is where the hit pictures go on.
    for (int i = 0; i < 60 && gate->getCounter() == 0; ++i) step();
    ASSERT_EQ(gate->getCounter(), 1u);
    const auto hitPictures = towers::Pictures::list("pack1", "base/gate/hit");
    ASSERT_EQ(hitPictures.size(), 4u);  // a fifth of the 500 hit points a step
    // A hit moves on by one picture when the loss exceeds 100 times (counter + 1). A loss of 200
    // at counter 1 is not above 200; 201 is, giving counter 2. Then 401 passes 300 and 400 but
    // moves one step, to 3; 402 passes 400, giving 4; 452 does not reach the next threshold.
    struct Row {
        double damage;
        std::uint32_t counter;
        int picture;  // the hit picture shown, -1 for none yet
        const char* what;
    } rows[] = {
        {200, 1, -1, "two fifths lost is not more than the loop's position asks"},
        {1, 2, 1, "just past it: the hit picture of the loop's position, never the first"},
        {200, 3, 2, "a hit across two steps shows one picture"},
        {1, 4, 3, "the next hit shows the next, the last while hit points remain"},
        {50, 4, 3, "no picture past the last"},
    };
    double hp = 500;
    for (const auto& row : rows) {
        // A shot that lands at once, with no frame in between.
        Pool::getInstance()
            .getShot(99, gate->getTargetX(), gate->getTargetY(), row.damage, gate)
            ->prepareHit();
        hp -= row.damage;
        EXPECT_EQ(gate->getHp(), hp) << row.what;
        EXPECT_EQ(gate->getCounter(), row.counter) << row.what;
        EXPECT_EQ(bar.back(), std::make_pair(hp, 500.0)) << "the bar follows every hit";
        // The first row must skip the waiting below: the idle loop still runs there and would move
        // the counter off 1, from which the later rows count.
        if (row.picture < 0) continue;
        EXPECT_EQ(gate->getImage()->texture(), hitPictures[row.picture]) << row.what;
        step(40);
        EXPECT_EQ(gate->getCounter(), row.counter) << "once a hit picture shows the idle loop stands still";
    }
    EXPECT_EQ(gate->getCounter(), 4u);
    EXPECT_EQ(gate->getNextHit(), 0) << "every reservation came off";
    EXPECT_FALSE(gate->isBreaking());
    // The rows take 452 of the 500 hit points, so 48 are left.
    hit(48);
    EXPECT_TRUE(gate->isBreaking()) << "a hit of exactly the remaining hit points breaks it";
    EXPECT_EQ(bar.back(), std::make_pair(0.0, 500.0));
}

TEST_F(BaseGate, TheFallAnnouncesTheLossOnceInTheStepOfTheLastCrashPicture) {
    hit(500);
    ASSERT_TRUE(gate->isBreaking());
    EXPECT_EQ(losses, 0) << "not at the fatal hit";
    int frames = 0;
    // The limit turns a missing announcement into a failed check instead of an endless loop.
    while (losses == 0 && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(gate->getCounter(), 10u) << "the last crash picture shows";
    EXPECT_TRUE(gate->isBusy()) << "the release follows one crash step later";
    gate->pause();
    gate->unpause();  // a resume does not bring the idle loop back
    step(30);
    EXPECT_FALSE(gate->isBusy());
    EXPECT_EQ(losses, 1) << "announced once";
    EXPECT_EQ(gate->getCounter(), 10u);
    // The loss count must also stay put, since the final check expects the second fall to bring it
    // to exactly 2.
    hit(50);
    EXPECT_EQ(gate->getHp(), 0) << "hits on the broken gate do nothing";

    gate->restore();
    EXPECT_EQ(gate->getHp(), 500);
    EXPECT_TRUE(gate->isAlive());
    EXPECT_TRUE(gate->isBreakable());
    EXPECT_EQ(bar.back(), std::make_pair(500.0, 500.0));
    // The listener keeps counting across the restore, and 200 frames leave time for the whole
    // crash clip.
    hit(500);
    step(200);
    EXPECT_EQ(losses, 2) << "a restored gate can fall again";
}

TEST_F(BaseGate, TheCrystalOpensFiresWhileShotsComeAndCloses) {
    auto crystal = std::dynamic_pointer_cast<towers::base::Crystal>(layer->getBase()->getTowers()[1]);
    ASSERT_TRUE(crystal);
    EXPECT_EQ(crystal->getAnimState(), towers::base::Crystal::CLOSE);
    auto mob = FakeMob::at(crystal->getX(), crystal->getY() + 20);
    auto shot = crystal->createShot(3, mob);
    ASSERT_TRUE(shot);
    using C = towers::base::Crystal;
    // Opening 5 pictures, fire 4, closing 6: the state after each step.
    std::vector<std::uint32_t> states;
    // Each animate() is one picture: steps 1 to 5 open, 6 to 9 fire, 10 to 15 close, and the last
    // two show that the crystal then stays closed.
    for (int k = 0; k < 17; ++k) {
        crystal->animate();
        states.push_back(crystal->getAnimState());
    }
    std::vector<std::uint32_t> expected = {
        C::OPENING, C::OPENING, C::OPENING, C::OPENING, C::OPENING, C::FIRE,    C::FIRE,  C::FIRE, C::FIRE,
        C::CLOSING, C::CLOSING, C::CLOSING, C::CLOSING, C::CLOSING, C::CLOSING, C::CLOSE, C::CLOSE};
    EXPECT_EQ(states, expected);

    // Shots that keep coming keep the fire sequence going.
    crystal->createShot(3, mob);
    for (int k = 0; k < 8; ++k) crystal->animate();
    // This shot comes at the third fire picture. Without it, step 12 counted from the opening
    // would already be CLOSING, as the list above shows; with it the crystal is still firing.
    crystal->createShot(3, mob);
    for (int k = 0; k < 4; ++k) crystal->animate();
    EXPECT_EQ(crystal->getAnimState(), C::FIRE);
}

// A still object of 100 hit points, three hit pictures and a repair of 2 a second.
class Crate : public towers::BreakableObject {
public:
    Crate() : BreakableObject(41) {}
    void initAnimations() override {
        // Only the number of pictures counts here, so null ones will do. Three hit pictures put
        // the thresholds at quarters of the 100 hit points.
        idleAnimation_ = {nullptr};
        hitAnimation_ = {nullptr, nullptr, nullptr};
        crashAnimation_ = {nullptr, nullptr};
    }
    double getObjectHp() const override { return 100; }
    double getRepair() const override { return repair; }
    double repair = 2;
};

TEST_F(BaseGate, ABreakableObjectRepairsUpToItsMaximumAndHidesItsBar) {
    auto crate = PoolableObject::create<Crate>();
    crate->init();
    EXPECT_FALSE(crate->isAnimated()) << "one idle picture";
    EXPECT_FALSE(crate->isHpBarShown());
    auto shoot = [&](double damage) {
        Pool::getInstance().getShot(99, crate->getTargetX(), crate->getTargetY(), damage, crate);
        step();
    };
    shoot(5);
    EXPECT_TRUE(crate->isHpBarShown());
    // A loss of 5 is below the first threshold of 25, so no hit picture shows, though the bar
    // already does.
    EXPECT_EQ(crate->getCounter(), 0u);
    step(60);
    EXPECT_EQ(crate->getHp(), 97);
    step(60);
    EXPECT_EQ(crate->getHp(), 99);
    // From 99 a full repair of 2 would give 101; it is cut at 100, and the bar goes away with the
    // damage.
    step(60);
    EXPECT_EQ(crate->getHp(), 100) << "never past the maximum";
    EXPECT_FALSE(crate->isHpBarShown());
    shoot(60);
    // A loss of 60 passes both 25 and 50, but one hit moves one picture; the next shot, with 61
    // lost, brings the second.
    EXPECT_EQ(crate->getCounter(), 1u) << "from 100 to 40 shows only the first of three";
    shoot(1);
    EXPECT_EQ(crate->getCounter(), 2u);
    shoot(39);
    EXPECT_TRUE(crate->isBreaking());
    // A second would be enough for a repair of 2, and also for the two crash pictures to run out.
    step(60);
    EXPECT_EQ(crate->getHp(), 0) << "a broken object is not repaired";
    EXPECT_FALSE(crate->isBusy()) << "released after its crash clip";
}

}  // namespace
}  // namespace td::game::testing
