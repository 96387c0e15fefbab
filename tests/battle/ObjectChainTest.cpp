/*
 * Checks the life of a pooled object from hand-out to destruction: what init, release and destroy
 * do to its use, selection, pictures, animation and touch handling. The Walker kind counts the
 * calls the base classes make into its overrides, so the tests read behaviour from counters
 * instead of drawings. The last test does the same for a shooter, whose aura handler comes from a
 * hook of its kind. An object is set up when it is created but gets its resting look only with
 * init, and the tests that count animation steps or taps call init first.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Doubles.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "td/game/towers/AuraHandler.h"
#include "td/game/towers/SelectingObject.h"

namespace td::game::testing {
namespace {

using towers::SelectingObject;

// A kind that animates at 20 steps a second and builds one picture as its resting look.
class Walker : public SelectingObject {
public:
    int steps = 0;
    int idles = 0;
    void animate() override { ++steps; }
    // The old pictures go before the new one is listed, otherwise each hand-out of a reused object
    // would add one more. This method only lists the picture; putting it on display is left to the
    // base.
    void idle() override {
        ++idles;
        clearObjects();
        objects_.push_back(std::make_shared<platform::Quad>(4, 4));
        SelectingObject::idle();
    }
    // Counts the taps that got through; the touch test reads it to tell a handled tap from an
    // ignored one.
    void handleSpecialClick(platform::TouchEvent*) override { ++taps; }
    int taps = 0;
    using SelectingObject::objects_;

protected:
    // The base runs first so that the values set here are the ones that stay. At 60 frames a
    // second, 20 steps a second means one step every third frame.
    void setUp() override {
        SelectingObject::setUp();
        animated_ = true;
        fps_ = 20;
    }
};

// A handler that records that the kind's own hook made it.
class KindHandler : public towers::AuraHandler {
public:
    // Counts the calls, so a test can tell that init of the shooter reaches its handler once.
    void init(towers::ShootingObject&) override { ++inits; }
    void start() override {}
    void stop() override {}
    void destroy() override {}
    // A rate of 2 halves the time between shots, which the last test sees in the shot time.
    double getRate() const override { return 2; }
    double getRange() const override { return 1; }
    double getDamage() const override { return 1; }
    int inits = 0;
};

// Overrides nothing but the hook, so a KindHandler found on a shooter must have come through it.
class KindShooter : public TestShooter {
public:
    std::shared_ptr<towers::AuraHandler> createAuraHandler() override {
        return std::make_shared<KindHandler>();
    }
};

class ObjectChain : public BattleFixture {};

TEST_F(ObjectChain, AHandOutStartsBusyUnselectedAndAtRest) {
    auto walker = PoolableObject::create<Walker>();
    EXPECT_FALSE(walker->isBusy());
    walker->init();
    EXPECT_TRUE(walker->isBusy());
    EXPECT_EQ(walker->idles, 1);
    EXPECT_EQ(walker->numChildren(), 1);
    walker->handleClick();
    EXPECT_TRUE(walker->isSelected());

    // The use count moves when a use ends, not when one starts, so a value noted during a use
    // differs from the count after the release.
    std::uint64_t uses = walker->getUseCount();
    walker->release();
    EXPECT_FALSE(walker->isBusy());
    EXPECT_EQ(walker->getUseCount(), uses + 1) << "a use has ended";
    walker->release();
    EXPECT_EQ(walker->getUseCount(), uses + 1) << "releasing a free object ends nothing";

    // The second init reuses the same object: the selection left from the first use is gone and
    // idle has run again.
    walker->init();
    EXPECT_FALSE(walker->isSelected());
    EXPECT_EQ(walker->idles, 2);
    EXPECT_EQ(walker->numChildren(), 1) << "the old picture went with clearObjects";
}

TEST_F(ObjectChain, AnimationRunsOnTheGameClockAndStopsWithPauseAndRelease) {
    auto walker = PoolableObject::create<Walker>();
    walker->init();
    walker->startAnimation();
    walker->startAnimation();  // a second start keeps one registration
    // One second of frames gives 20 steps. Two registrations would give 40.
    step(60);
    EXPECT_EQ(walker->steps, 20);
    // This pause belongs to the object, while the one on efm below stops the clock for everything;
    // the two are lifted separately, and neither catches up on missed steps.
    walker->pause();
    step(60);
    EXPECT_EQ(walker->steps, 20);
    walker->unpause();
    efm->pause();
    step(30);
    EXPECT_EQ(walker->steps, 20) << "game time stands while the game is paused";
    efm->unpause();
    step(60);
    EXPECT_EQ(walker->steps, 40);
    walker->destroy();  // still in use: destroy releases it first
    EXPECT_FALSE(walker->isBusy());
    step(60);
    EXPECT_EQ(walker->steps, 40);
}

// The walker is not handed out here, so it has no picture yet: the hits come from a box reaching
// 35 to each side of the origin. Being untouchable or invisible switches the box off.
TEST_F(ObjectChain, TheTouchBoxHasInclusiveEdges) {
    auto walker = PoolableObject::create<Walker>();
    struct Row {
        float x, y;
        bool hit;
    };
    const Row rows[] = {
        {-35, -35, true}, {35, 35, true}, {0, 0, true}, {35.01f, 0, false}, {0, -35.01f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x << "," << row.y);
        EXPECT_EQ(walker->hitTest({row.x, row.y}) != nullptr, row.hit);
    }
    walker->setTouchable(false);
    EXPECT_EQ(walker->hitTest({0, 0}), nullptr);
    walker->setTouchable(true);
    walker->setVisible(false);
    EXPECT_EQ(walker->hitTest({0, 0}), nullptr);
}

TEST_F(ObjectChain, ATouchSelectsWhenItEndsOnTheObject) {
    auto walker = PoolableObject::create<Walker>();
    walker->init();
    walker->startAnimation();
    // Sends the walker an event with one touch whose target is set by hand, so no hit test takes
    // part. The result tells whether the walker stopped the event from going further.
    auto touch = [&](platform::TouchPhase phase, const std::shared_ptr<platform::DisplayObject>& target) {
        platform::Touch t(1, phase, 0, 0);
        t.setTarget(target);
        platform::TouchEvent event({t});
        walker->dispatchEvent(event);
        return event.isPropagationStopped();
    };
    EXPECT_TRUE(touch(platform::TouchPhase::Began, walker)) << "touches stop at the object";
    EXPECT_FALSE(walker->isSelected());
    auto elsewhere = std::make_shared<platform::Quad>(4, 4);
    // The walker receives this event too, so it has to compare the touch's target with itself
    // before it selects.
    touch(platform::TouchPhase::Ended, elsewhere);
    EXPECT_FALSE(walker->isSelected()) << "the touch ended elsewhere";
    touch(platform::TouchPhase::Ended, walker);
    EXPECT_TRUE(walker->isSelected());
    touch(platform::TouchPhase::Ended, walker);
    EXPECT_EQ(walker->taps, 1) << "a selected object ignores taps";
    walker->dropSelection();
    touch(platform::TouchPhase::Ended, walker);
    EXPECT_EQ(walker->taps, 2);

    walker->release();
    touch(platform::TouchPhase::Ended, walker);
    EXPECT_EQ(walker->taps, 2) << "a released object no longer listens";
}

TEST_F(ObjectChain, ClearObjectsForgetsPicturesThatAreNoLongerChildren) {
    auto walker = PoolableObject::create<Walker>();
    walker->init();
    auto picture = walker->objects_.front();
    // The picture leaves the display but stays in the list, so clearObjects must cope with an
    // entry that is no longer a child. The second quad is the reverse case, a child that was never
    // listed.
    walker->removeChild(picture.get());
    auto other = std::make_shared<platform::Quad>(2, 2);
    walker->addChild(other);
    walker->clearObjects();
    EXPECT_TRUE(walker->objects_.empty());
    EXPECT_EQ(walker->numChildren(), 1) << "only listed pictures are removed";
}

TEST_F(ObjectChain, SetUpRunsTheKindsOwnHooks) {
    auto shooter = PoolableObject::create<KindShooter>();
    auto handler = std::dynamic_pointer_cast<KindHandler>(shooter->getAuraHandler());
    ASSERT_TRUE(handler) << "made by the kind's createAuraHandler, before the first hand-out";
    // The template is set before init, as the shot time is worked out from its rate of 4.
    shooter->setTemplate(shooting("chaos", 4, 1, 1));
    shooter->init();
    EXPECT_EQ(handler->inits, 1);
    shooter->startAnimation();
    EXPECT_EQ(shooter->getShotTime(), 2u) << "10 / 4 / 2, held at the shortest shot time";
}

}  // namespace
}  // namespace td::game::testing
