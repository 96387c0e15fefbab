/*
 * Drives one-shot timers against a hand-set millisecond clock. The fixture makes the device's
 * monotonic clock read its `now` field, so a test starts timers, moves `now` forward and calls
 * `poll()`, and only then does a due callback run and write to `log`. Timers and device are
 * singletons, so both are reset after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Timers.h"
#include "platform/device/Device.h"

namespace platform {
namespace {

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock refers to this fixture, so TearDown has to reset the device before the fixture
        // goes.
        Device::instance().setMonotonicClock([this] { return now; });
    }
    void TearDown() override {
        Timers::resetInstance();
        Device::resetInstance();
    }

    std::int64_t now = 1000;
    Timers& timers = Timers::instance();
    std::vector<std::string> log;
};

TEST_F(TimersTest, FiresOnceAtTheFirstPollPastItsTime) {
    const auto id = timers.start(500, [&] { log.push_back("fired"); });
    EXPECT_NE(id, 0u);
    // Started at 1000 with 500 to wait, the timer is due at 1500; 1499 is one short.
    now = 1499;
    timers.poll();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(timers.isPending(id));
    now = 1700;
    timers.poll();
    timers.poll();
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
    EXPECT_FALSE(timers.isPending(id));
    EXPECT_FALSE(timers.cancel(id));
}

TEST_F(TimersTest, DueTimersFireEarliestFirst) {
    timers.start(2000, [&] { log.push_back("2000"); });
    timers.start(350, [&] { log.push_back("350"); });
    timers.start(350, [&] { log.push_back("350 again"); });
    // A negative delay counts as already due and sorts ahead of the rest.
    timers.start(-10, [&] { log.push_back("now"); });
    now = 5000;
    timers.poll();
    EXPECT_EQ(log, (std::vector<std::string>{"now", "350", "350 again", "2000"}));
}

TEST_F(TimersTest, CancelledOrOrphanedTimersNeverRun) {
    auto owner = std::make_shared<int>(1);
    const auto cancelled = timers.start(100, [&] { log.push_back("cancelled"); });
    timers.start(
        100, [&] { log.push_back("orphan"); }, owner);
    timers.start(
        100, [&] { log.push_back("owned"); }, std::make_shared<int>(2));  // gone at once
    EXPECT_TRUE(timers.cancel(cancelled));
    owner.reset();
    now = 2000;
    timers.poll();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(TimersTest, CallbackCanCancelAnotherDueTimerOrStartANewOne) {
    Timers::Id second = 0;
    timers.start(10, [&] {
        log.push_back("first");
        timers.cancel(second);
        // Due at once, yet it waits for the next poll, so a callback that restarts itself cannot
        // keep one poll running for ever.
        timers.start(0, [&] { log.push_back("started inside"); });
    });
    second = timers.start(20, [&] { log.push_back("second"); });
    now = 1100;
    timers.poll();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    timers.poll();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "started inside"}));
}

}  // namespace
}  // namespace platform
