/*
 * Runs tweens and delayed calls on the tween clock by stepping it in frames of a sixtieth of a
 * second, with no real time involved. Most tests animate the one float of a Box through a getter
 * and a setter, step a number of frames and compare the value with the curve. The clock is a
 * singleton, reset after each test, so tweens left running do not reach the next one. Targets and
 * owners are held by the tests alone: letting go of one is how the tests make a tween or call
 * lapse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/TweenClock.h"
#include "platform/display/Sprite.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Box {
    float value = 0.f;
};

class TweenClockTest : public ::testing::Test {
protected:
    void TearDown() override { TweenClock::resetInstance(); }

    TweenClock& clock = TweenClock::instance();

    // Adds a tween of the box's value to the clock and returns it, so that a test can chain a
    // delay, repeats or a completion. The start value is not passed in: the tween reads it through
    // the getter.
    static std::shared_ptr<Tween> valueTween(const std::shared_ptr<Box>& box, double duration, float to,
                                             Transition t = Transition::Linear) {
        auto tween = TweenClock::instance().tween(box, duration, t);
        // The closures take a raw pointer because a shared one would keep the box alive from
        // inside its own tween. They may use it only while the box exists.
        Box* raw = box.get();
        tween->animate([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, to);
        return tween;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) clock.advance(kFrame);
    }
};

TEST_F(TweenClockTest, RunsToItsEndOnTheLastFrameAndCompletesOnce) {
    auto box = std::make_shared<Box>();
    box->value = 10.f;
    int completions = 0;
    auto tween = valueTween(box, 1.0, 70.f);
    tween->setOnComplete([&] { ++completions; });

    frames(30);
    // Half of the way from 10 to 70 is 40.
    EXPECT_NEAR(box->value, 40.f, 1e-3);
    frames(29);
    EXPECT_EQ(completions, 0);
    frames(1);
    // Compared exactly, unlike the half-way value: the last frame must set the end value itself,
    // even if sixty added steps of 1/60 come out a hair off 1.
    EXPECT_EQ(box->value, 70.f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_FALSE(clock.contains(tween));
    frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenClockTest, EasedTweenPassesTheCurve) {
    auto box = std::make_shared<Box>();
    valueTween(box, 1.0, 100.f, Transition::EaseOutBack);
    frames(30);
    EXPECT_NEAR(box->value, 108.76975f, 1e-2);  // overshoots half-way, then settles
    frames(30);
    EXPECT_EQ(box->value, 100.f);
}

TEST_F(TweenClockTest, DelayHoldsTheStartValueUntilItEnds) {
    auto box = std::make_shared<Box>();
    valueTween(box, 0.5, 100.f)->setDelay(0.5);
    frames(15);
    box->value = 50.f;  // changed during the delay: the tween starts from here
    // These frames use up the rest of the delay, 30 frames or 0.5 s in all, so the value has not
    // moved. Half of the run then gives 50 + 0.5 x (100 - 50) = 75.
    frames(15);
    EXPECT_EQ(box->value, 50.f);
    frames(15);
    EXPECT_NEAR(box->value, 75.f, 1e-3);
    frames(15);
    EXPECT_EQ(box->value, 100.f);
}

TEST_F(TweenClockTest, RepeatCountRunsAgainFromTheStart) {
    auto box = std::make_shared<Box>();
    int completions = 0;
    auto tween = valueTween(box, 0.5, 10.f);
    tween->setRepeatCount(3).setOnComplete([&] { ++completions; });
    frames(45);  // 1.5 runs
    // 45 frames are 0.75 s: one run of 0.5 s and half of the second. The second run starts from 0
    // again, not from the 10 the first one reached, which gives 5.
    EXPECT_NEAR(box->value, 5.f, 1e-3);
    frames(44);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box->value, 10.f);

    auto forever = valueTween(box, 0.1, 1.f);
    // Zero means no end: 600 frames are 10 s, a hundred runs of 0.1 s.
    forever->setRepeatCount(0);
    frames(600);
    EXPECT_TRUE(clock.contains(forever));
    EXPECT_FALSE(forever->isComplete());
}

// With no duration there is no fraction of time to divide out, so the tween goes straight to its
// end value and completes.
TEST_F(TweenClockTest, ZeroDurationEndsOnFirstFrame) {
    auto box = std::make_shared<Box>();
    bool done = false;
    valueTween(box, 0.0, 3.f)->setOnComplete([&] { done = true; });
    clock.advance(kFrame);
    EXPECT_EQ(box->value, 3.f);
    EXPECT_TRUE(done);
}

TEST_F(TweenClockTest, TweenOfAGoneTargetDoesNothingAndIsDropped) {
    auto box = std::make_shared<Box>();
    int sets = 0;
    bool completed = false;
    auto tween = clock.tween(box, 1.0);
    // These closures do not touch the box, so the count of sets shows whether the tween still runs
    // after its target has gone.
    tween->animate([] { return 0.f; }, [&](float) { ++sets; }, 1.f).setOnComplete([&] { completed = true; });
    frames(2);
    const int before = sets;
    box.reset();
    // Two seconds, well past the tween's one, so a completion would have shown by now.
    frames(120);
    EXPECT_EQ(sets, before);
    EXPECT_FALSE(completed);
    EXPECT_EQ(clock.tweenCount(), 0u);
}

TEST_F(TweenClockTest, CompletionMayResetAndReaddTheSameTween) {
    auto box = std::make_shared<Box>();
    auto tween = valueTween(box, 0.25, 1.f);
    int rounds = 0;
    // Runs inside the tween's own completion and builds the next round on the same object. The
    // tween has left the clock by then, so it must be added again after reset and animate have set
    // it up. The third round returns early, which leaves the clock empty.
    std::function<void()> again = [&] {
        if (++rounds == 3) return;
        Box* raw = box.get();
        tween->reset(box, 0.25);
        // After round 1 the target is 0, after round 2 it is 1, so the value swings back each
        // time.
        tween->animate([raw] { return raw->value; }, [raw](float v) { raw->value = v; },
                       rounds % 2 ? 0.f : 1.f);
        tween->setOnComplete(again);
        clock.add(tween);
    };
    tween->setOnComplete(again);
    frames(15);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(clock.contains(tween));
    EXPECT_EQ(box->value, 1.f);
    frames(15);
    EXPECT_EQ(box->value, 0.f);
    frames(15);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(clock.tweenCount(), 0u);
}

TEST_F(TweenClockTest, RemoveTweensStopsOnlyThatTargetAndKeepsItsCalls) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    valueTween(a, 1.0, 10.f);
    valueTween(a, 1.0, 10.f);
    valueTween(b, 1.0, 10.f);
    bool called = false;
    clock.delayedCall(
        0.5, [&] { called = true; }, a);
    frames(30);
    EXPECT_TRUE(clock.containsTweens(a));
    clock.removeTweens(a);
    EXPECT_FALSE(clock.containsTweens(a));
    EXPECT_TRUE(clock.containsTweens(b));
    // Both tweens of this box are gone, so the value must stay where frame 30 left it, while the
    // other box runs on to 10.
    const float stopped = a->value;
    frames(30);
    EXPECT_EQ(a->value, stopped);
    EXPECT_EQ(b->value, 10.f);
    EXPECT_TRUE(called);
}

TEST_F(TweenClockTest, RemovalDuringAPassSkipsTheRemovedTween) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    // This tween was added first and lasts one frame, so its completion removes the other box's
    // tween before that one has had its turn in the same pass. Had it still run, its box would
    // read 1 (60 x 1/60) instead of 0.
    valueTween(a, kFrame, 1.f)->setOnComplete([&] { clock.removeTweens(b); });
    valueTween(b, 1.0, 60.f);
    clock.advance(kFrame);
    EXPECT_EQ(a->value, 1.f);
    EXPECT_EQ(b->value, 0.f);
    EXPECT_EQ(clock.tweenCount(), 0u);
}

TEST_F(TweenClockTest, DelayedCallsFireInDueOrderUnlessCancelledOrOrphaned) {
    std::vector<std::string> log;
    auto owner = std::make_shared<int>(0);
    // Added before the half-second call but due after it, so the log shows that calls run by due
    // time, not in the order they were added.
    clock.delayedCall(1.0, [&] { log.push_back("one second"); });
    clock.delayedCall(0.5, [&] { log.push_back("half"); });
    const auto cancelled = clock.delayedCall(0.2, [&] { log.push_back("cancelled"); });
    clock.delayedCall(
        0.3, [&] { log.push_back("orphan"); }, owner);
    EXPECT_TRUE(clock.cancel(cancelled));
    EXPECT_FALSE(clock.cancel(cancelled));
    owner.reset();
    // 29 frames are about 0.483 s: past the cancelled call at 0.2 and the orphaned one at 0.3, but
    // just short of the first live call.
    frames(29);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"half"});
    frames(30);  // 60 steps of 1/60 is one second, to the frame
    EXPECT_EQ(log, (std::vector<std::string>{"half", "one second"}));
    EXPECT_EQ(clock.delayedCallCount(), 0u);
}

TEST_F(TweenClockTest, CallsMadeByACallWaitForTheNextFrameAndCanBeRemovedByOwner) {
    int inner = 0;
    // The inner call has no delay either, but joins the clock while a frame is being handled and
    // so runs one frame later.
    clock.delayedCall(0.0, [&] { clock.delayedCall(0.0, [&] { ++inner; }); });
    clock.advance(kFrame);
    EXPECT_EQ(inner, 0);
    clock.advance(kFrame);
    EXPECT_EQ(inner, 1);

    auto owner = std::make_shared<int>(0);
    clock.delayedCall(
        0.1, [&] { ++inner; }, owner);
    clock.delayedCall(
        0.1, [&] { ++inner; }, owner);
    clock.removeDelayedCalls(owner);
    // Ten frames are about 0.167 s, past the 0.1 s of both removed calls.
    frames(10);
    EXPECT_EQ(inner, 1);
}

TEST_F(TweenClockTest, LargeStepCarriesOverIntoRepeats) {
    auto box = std::make_shared<Box>();
    int done = 0;
    valueTween(box, 0.4, 8.f)->setRepeatCount(2).setOnComplete([&] { ++done; });
    // The 0.2 s left after the first run of 0.4 s go into the second, so the value is half of 8.
    // The 5 s step that follows overshoots the end and still completes just once.
    clock.advance(0.6);  // one run and half of the next
    EXPECT_NEAR(box->value, 4.f, 1e-3);
    clock.advance(5.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(box->value, 8.f);
}

TEST_F(TweenClockTest, DisplayObjectShortcutsMoveScaleFadeAndTurn) {
    auto sprite = Sprite::create();
    sprite->setPosition(10.f, 20.f);
    sprite->setAlpha(0.f);
    auto tween = clock.tween(sprite, 0.5, Transition::EaseOut);
    tween->moveTo(110.f, -20.f).scaleTo(2.f).fadeTo(1.f).animate(Tween::Property::Rotation, 1.5f);
    frames(15);
    // Ease-out at half time is 1 - 0.5 cubed = 0.875, so x is 10 + 87.5 = 97.5.
    EXPECT_NEAR(sprite->x(), 10.f + 100.f * 0.875f, 1e-3);
    EXPECT_NEAR(sprite->alpha(), 0.875f, 1e-4);
    frames(15);
    EXPECT_EQ(sprite->x(), 110.f);
    EXPECT_EQ(sprite->y(), -20.f);
    EXPECT_EQ(sprite->scaleX(), 2.f);
    EXPECT_EQ(sprite->scaleY(), 2.f);
    EXPECT_EQ(sprite->alpha(), 1.f);
    EXPECT_FLOAT_EQ(sprite->rotation(), 1.5f);

    // A sprite that goes mid-way takes its tween with it; removeTweens takes a sprite too.
    auto gone = Sprite::create();
    auto kept = Sprite::create();
    clock.tween(gone, 1.0)->fadeTo(0.f);
    clock.tween(kept, 1.0)->moveTo(5.f, 5.f);
    frames(1);
    gone.reset();
    clock.removeTweens(kept);
    frames(1);
    EXPECT_EQ(clock.tweenCount(), 0u);
}

}  // namespace
}  // namespace platform
