/*
 * Drives the frame clock by hand and checks on which frames the registered functions fire. Most
 * tests build a Clock, register functions by rate, step some frames and compare the recorded frame
 * numbers or call names with a list worked out beforehand. Functions with the same rate and the
 * same always flag share a group, which fires on its first frame and then once per period. The
 * later tests cover changes made in the middle of a pass and the lifetime of the objects called.
 * One test feeds the clock through a real dispatcher instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "td/utils/EnterFrameManager.h"

using td::utils::EnterFrameManager;
using td::utils::FrameKey;

namespace {

// Frames (from 1) on which a function fired.
struct Recorder {
    std::vector<int> frames;
    // Points into the Clock that the recorder was added to. It is null until Clock::add sets it,
    // so fire must not be called before that.
    int* now = nullptr;
    void fire() { frames.push_back(*now); }
};

// A frame manager without a dispatcher, so time moves only when step is called. At 60 frames a
// second, step(60) is one second of play.
class Clock {
public:
    explicit Clock(std::uint32_t fps) : efm(nullptr, fps) {}
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the manager runs, so that a function firing on the first step records
            // frame 1.
            ++frame;
            efm.onFrame();
        }
    }
    void add(double rate, Recorder& r, bool always = false) {
        r.now = &frame;
        // The recorder is registered by plain pointer and has to outlive the steps that follow.
        efm.addFunction(rate, &r, &Recorder::fire, always);
    }
    EnterFrameManager efm;
    int frame = 0;
};

// Gives one entry fewer than there are frames, and none for an empty list or a single firing.
std::vector<int> gaps(const std::vector<int>& frames) {
    std::vector<int> out;
    for (std::size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
    return out;
}

}  // namespace

TEST(EnterFrameManager, PeriodsFollowTheFrameRateAndDoubleSpeed) {
    struct Row {
        double rate;
        int at60, at60double, at30, at30double;  // frames between firings
    };
    // The normal gap is the frame rate divided by the rate, rounded down but at least 1; double
    // speed halves that gap and rounds up. For rate 6 at 30 frames this gives 5, then 2.5 and so
    // 3. For rate 20 at 30 frames, 1.5 becomes 1 and stays 1 at double speed.
    const Row rows[] = {
        {1, 60, 30, 30, 15}, {5, 12, 6, 6, 3}, {6, 10, 5, 5, 3}, {10, 6, 3, 3, 2}, {15, 4, 2, 2, 1},
        {20, 3, 2, 1, 1},    {30, 2, 1, 1, 1}, {40, 1, 1, 1, 1}, {60, 1, 1, 1, 1}, {100, 1, 1, 1, 1},
    };
    for (const Row& row : rows) {
        for (std::uint32_t fps : {60u, 30u}) {
            for (bool doubled : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "rate " << row.rate << " at " << fps << (doubled ? " x2" : ""));
                int expected =
                    fps == 60 ? (doubled ? row.at60double : row.at60) : (doubled ? row.at30double : row.at30);
                Clock clock(fps);
                if (doubled) clock.efm.speedUp();
                Recorder r;
                clock.add(row.rate, r);
                // Enough for five firings, on frames 1, 1 + expected and so on up to 1 + 4 *
                // expected, which gives four gaps to compare.
                clock.step(4 * expected + 1);
                ASSERT_GE(r.frames.size(), 4u);
                EXPECT_EQ(r.frames.front(), 1) << "a new group fires on its first frame";
                for (int gap : gaps(r.frames)) EXPECT_EQ(gap, expected);
            }
        }
    }
}

TEST(EnterFrameManager, SpeedChangesTakeEffectAtTheNextUpdate) {
    Clock clock(60);
    Recorder r;
    clock.add(10, r);
    // The period is 60 / 10 = 6 frames; at double speed it is 3, so the next firings come on 16
    // and 19.
    clock.step(13);
    EXPECT_EQ(r.frames, (std::vector<int>{1, 7, 13}));
    clock.efm.speedUp();
    clock.step(6);  // frames 14 to 19
    EXPECT_EQ(r.frames, (std::vector<int>{1, 7, 13, 16, 19}));
    clock.efm.slowDown();
    clock.step(12);
    EXPECT_EQ(r.frames, (std::vector<int>{1, 7, 13, 16, 19, 25, 31}));

    // A group whose count already passed the new threshold fires at once.
    Clock other(60);
    Recorder q;
    other.add(1, q);
    // The normal period is 60 frames and the doubled one 30. With 40 frames gone the group is
    // already late, so it fires on frame 41 and does not start a new count.
    other.step(40);
    other.efm.speedUp();
    other.step(1);
    EXPECT_EQ(q.frames, (std::vector<int>{1, 41}));
}

TEST(EnterFrameManager, PauseStopsGameTimeButNotAlwaysGroups) {
    Clock clock(60);
    Recorder game, always;
    clock.add(10, game);
    clock.add(1, always, true);
    clock.step(4);  // fired on frame 1, paused three frames later
    clock.efm.pause();
    clock.step(120);
    EXPECT_EQ(game.frames, std::vector<int>{1});
    EXPECT_EQ(always.frames, (std::vector<int>{1, 61, 121}));
    clock.efm.unpause();
    // Frames 2 to 4 counted before the pause and 125 to 127 count after it, which together make
    // the six frames of one period.
    clock.step(3);
    EXPECT_EQ(game.frames, (std::vector<int>{1, 127})) << "paused frames do not count";

    // Always groups keep speed 1 at double speed.
    clock.efm.speedUp();
    clock.step(60);
    EXPECT_EQ(always.frames.back(), 181);
}

TEST(EnterFrameManager, RegistrationIsByRateFlagAndFunction) {
    Clock clock(60);
    Recorder r;
    clock.add(10, r);
    clock.add(10, r);
    clock.step(1);
    EXPECT_EQ(r.frames.size(), 1u) << "registered twice, runs once";

    // Neither call matches the registration: the first differs in rate, the second in the always
    // flag. The function therefore fires again on frame 7.
    clock.efm.removeFunction(20, &r, &Recorder::fire);
    clock.efm.removeFunction(10, &r, &Recorder::fire, true);
    clock.step(6);
    EXPECT_EQ(r.frames.size(), 2u) << "another rate or flag removes nothing";

    // The new group fires on frame 8, its first, though the game is paused. Its next firing would
    // be frame 14, after the six steps, so exactly one call is added.
    clock.add(10, r, true);  // a second group with the other flag
    clock.efm.pause();
    clock.step(6);
    EXPECT_EQ(r.frames.size(), 3u) << "the always registration keeps running while paused";
    clock.efm.unpause();

    clock.efm.removeFunction(10, &r, &Recorder::fire);
    clock.efm.removeFunction(10, &r, &Recorder::fire, true);
    clock.step(12);
    EXPECT_EQ(r.frames.size(), 3u);

    EXPECT_FALSE(clock.efm.getHandler(0));
    // A rate that is zero, negative or not a number gives no usable period, so no group may come
    // of it.
    clock.efm.addFunction(0, FrameKey::of(&r), [] {});
    clock.efm.addFunction(-5, FrameKey::of(&r), [] {});
    clock.efm.addFunction(std::nan(""), FrameKey::of(&r), [] {});
    EXPECT_FALSE(clock.efm.getHandler(0));
    EXPECT_FALSE(clock.efm.getHandler(-5));
}

TEST(EnterFrameManager, FunctionsMayChangeTheirGroupDuringAPass) {
    Clock clock(60);
    std::vector<std::string> calls;
    // Only the addresses of the tags matter: each is the key under which a function is registered
    // and later removed.
    int tagA, tagB, tagC, tagD;
    clock.efm.addFunction(10, FrameKey::of(&tagA), [&] {
        calls.push_back("a");
        // b stands later in the same pass and must be skipped, while d, added now, must not run
        // yet. On the next firing a adds d again under the same key, and d still runs once.
        clock.efm.removeFunction(10, FrameKey::of(&tagB));
        clock.efm.addFunction(10, FrameKey::of(&tagD), [&] { calls.push_back("d"); });
    });
    clock.efm.addFunction(10, FrameKey::of(&tagB), [&] { calls.push_back("b"); });
    clock.efm.addFunction(10, FrameKey::of(&tagC), [&] {
        calls.push_back("c");
        clock.efm.removeFunction(10, FrameKey::of(&tagC));  // itself
    });
    clock.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"})) << "d waits for the next firing";
    calls.clear();
    clock.step(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "d"}));
}

TEST(EnterFrameManager, CountsStageFramesAndForgetsObjectsThatHaveGone) {
    auto stage = std::make_shared<platform::EventDispatcher>();
    struct Ticker {
        int ticks = 0;
        void tick() { ++ticks; }
    };
    auto ticker = std::make_shared<Ticker>();
    {
        EnterFrameManager efm(stage, 60);
        // The manager does not keep a shared object alive: once the test drops its own pointer
        // below, the weak pointer must have expired.
        efm.addFunction(60, ticker, &Ticker::tick);
        for (int i = 0; i < 3; ++i) stage->dispatchEventWith("enterFrame");
        EXPECT_EQ(ticker->ticks, 3);
        std::weak_ptr<Ticker> watch = ticker;
        ticker.reset();
        EXPECT_TRUE(watch.expired());
        stage->dispatchEventWith("enterFrame");  // calls nothing for the object that has gone
    }
    stage->dispatchEventWith("enterFrame");  // the clock has gone: no listener is left
    EXPECT_FALSE(stage->hasEventListener("enterFrame"));
}

TEST(EnterFrameManager, GroupsFireInTheOrderTheyWereMade) {
    Clock clock(60);
    std::vector<double> order;
    int tag;
    // Made in an order that differs from the order of their rates.
    for (double rate : {20.0, 60.0, 5.0, 30.0}) {
        clock.efm.addFunction(rate, FrameKey::of(&tag), [&order, rate] { order.push_back(rate); });
    }
    clock.efm.addFunction(
        1, FrameKey::of(&tag), [&order] { order.push_back(1); }, true);
    // A new group fires on its first frame, so one step runs all five and shows their whole order.
    clock.step(1);
    EXPECT_EQ(order, (std::vector<double>{20, 60, 5, 30, 1}));
}

TEST(EnterFrameManager, ReusedPlacesKeepTheOrderOfRegistration) {
    Clock clock(60);
    std::vector<std::string> calls;
    struct Named {
        std::string name;
        std::vector<std::string>* calls;
        void step() { calls->push_back(name); }
    };
    auto a = std::make_shared<Named>(Named{"a", &calls});
    Named b{"b", &calls}, c{"c", &calls};
    auto d = std::make_shared<Named>(Named{"d", &calls});
    clock.efm.addFunction(60, a, &Named::step);
    clock.efm.addFunction(60, &b, &Named::step);
    clock.efm.addFunction(60, &c, &Named::step);
    clock.efm.removeFunction(60, &b, &Named::step);
    // Registered through a shared pointer but removed through a plain one: the key is the object's
    // address either way.
    clock.efm.removeFunction(60, a.get(), &Named::step);
    clock.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
    // The places given back are taken again; the calls still go in the order of registration.
    clock.efm.addFunction(60, d, &Named::step);
    clock.efm.addFunction(60, &b, &Named::step);
    clock.efm.addFunction(60, a, &Named::step);
    calls.clear();
    clock.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "d", "b", "a"}));
    // An owner that has gone is passed over; the others run on.
    d.reset();
    calls.clear();
    clock.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(EnterFrameManager, AnObjectMayLetGoOfItselfInItsStep) {
    Clock clock(60);
    int steps = 0;
    struct Self {
        std::shared_ptr<Self> me;
        int* steps = nullptr;
        void step() {
            ++*steps;
            me.reset();  // the last owner: the clock holds the object until the step returns
        }
    };
    auto self = std::make_shared<Self>();
    self->me = self;
    self->steps = &steps;
    std::weak_ptr<Self> watch = self;
    clock.efm.addFunction(60, self, &Self::step);
    // From here the object is kept alive only by its own member me.
    self.reset();
    // The first frame runs the step and the object dies after it; the second finds nothing to
    // call. The count lives outside the object so that it can still be read.
    clock.step(2);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(watch.expired());
}

TEST(EnterFrameManager, WhatAFunctionHoldsMayTakeOutOthersAsItGoes) {
    Clock clock(60);
    std::vector<std::string> calls;
    int tagA, tagB, tagC;
    // Held by the function of a: as it goes, it takes out b.
    struct Guard {
        EnterFrameManager* efm;
        int* tag;
        ~Guard() { efm->removeFunction(60, FrameKey::of(tag)); }
    };
    // The temporary Guard also runs its destructor on this line. That does no harm only because b
    // is registered further down.
    auto guard = std::make_shared<Guard>(Guard{&clock.efm, &tagB});
    clock.efm.addFunction(60, FrameKey::of(&tagA), [guard, &calls] { calls.push_back("a"); });
    // Leaves the function of a as the sole holder of the guard, so removing a is what destroys it.
    guard.reset();
    clock.efm.addFunction(60, FrameKey::of(&tagB), [&] { calls.push_back("b"); });
    clock.efm.addFunction(60, FrameKey::of(&tagC), [&] {
        calls.push_back("c");
        clock.efm.removeFunction(60, FrameKey::of(&tagA));
    });
    clock.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    calls.clear();
    clock.step(1);
    EXPECT_EQ(calls, std::vector<std::string>{"c"})
        << "a went at the end of the pass, and b with what a held";
    EXPECT_FALSE(clock.efm.hasFunction(60, FrameKey::of(&tagB)));
}
