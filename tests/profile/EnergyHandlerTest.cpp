/*
 * Checks an energy meter that holds up to four units and regains one per 900 seconds, by
 * one-second ticks while the game runs and by the wall clock when it is loaded. The profile keeps
 * the count, the time of the last change and the seconds already done of the running unit; init()
 * works the current state out from these and leaves the stored time alone. Taking a unit stores a
 * new state and passes the seconds until the meter is full to the reminder. Tests move time in two
 * separate ways, through `now` and through ticks, and neither affects the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "World.h"
#include "platform/display/EventDispatcher.h"
#include "td/utils/EnterFrameManager.h"

namespace td::menu2 {
namespace {

class EnergyHandlerTest : public profile::testing::World {
protected:
    // Both callbacks go in before the first getInstance(), because creating the meter already
    // reads the clock and reports a reminder.
    void SetUp() override {
        World::SetUp();
        platform::Device::instance().setWallClock([this] { return now; });
        EnergyHandler::setReminder([this](uint32_t delay) { reminders.push_back(delay); });
    }
    // The meter as the store had it at `changed`, read again at `now`.
    EnergyHandler& storedAt(int64_t changed, int32_t count, int32_t done) {
        // The values must be in the profile before the instance is dropped, since the next
        // getInstance() loads them. A reference obtained before this call belongs to the dropped
        // meter.
        auto& store = GlobalProfile::getInstance();
        store.setInt(EnergyHandler::COUNT_KEY, count);
        store.setObject(EnergyHandler::LAST_TIME_KEY, static_cast<double>(changed));
        store.setInt(EnergyHandler::DELTA_TIME_KEY, done);
        EnergyHandler::resetInstance();
        return EnergyHandler::getInstance();
    }
    // One refresh() counts as one second of play; `now` stays where it is.
    void ticks(EnergyHandler& meter, int n) {
        for (int i = 0; i < n; ++i) meter.refresh();
    }

    int64_t now = 1'800'000'000;
    std::vector<uint32_t> reminders;
};

TEST_F(EnergyHandlerTest, AFreshStoreIsFullAndTakingOneStartsAUnit) {
    EnergyHandler& meter = EnergyHandler::getInstance();
    EXPECT_EQ(meter.getEnergy(), 4u);
    EXPECT_EQ(meter.getTime(), 0u);
    EXPECT_EQ(reminders, (std::vector<uint32_t>{0}));
    meter.takeOne();
    EXPECT_EQ(meter.getEnergy(), 3u);
    EXPECT_EQ(meter.getTime(), 900u);
    // A full meter has no unit running, so the first one taken starts from 0 seconds done.
    EXPECT_EQ(GlobalProfile::getInstance().getInt(EnergyHandler::DELTA_TIME_KEY), 0);
    EXPECT_EQ(reminders.back(), 900u);

    ticks(meter, 600);
    meter.takeOne();  // the running unit keeps its 300 s
    EXPECT_EQ(meter.getEnergy(), 2u);
    EXPECT_EQ(meter.getTime(), 300u);
    EXPECT_EQ(GlobalProfile::getInstance().getInt(EnergyHandler::DELTA_TIME_KEY), 600);
    // 300 s for the running unit plus 900 s for the next make 1200 s until full.
    EXPECT_EQ(reminders.back(), 1200u);
    // Two missing units cost 30, so a missing unit costs 15.
    EXPECT_EQ(meter.getFullCost(), 30u);
}

TEST_F(EnergyHandlerTest, TimeAwayIsCreditedAtTheNextLoad) {
    const int64_t changed = now;
    now = changed + 1000;
    // 1000 s away pay one unit of 900 s and leave 100 s towards the next, hence 800 s to go.
    EnergyHandler& meter = storedAt(changed, 2, 0);
    EXPECT_EQ(meter.getEnergy(), 3u);
    EXPECT_EQ(meter.getTime(), 800u);
    EXPECT_EQ(reminders.back(), 800u);

    now = changed + 2000;
    // Counted from the stored change, 2000 s are two units, which fill the meter. The 200 s left
    // over are lost: the unit taken next starts at the full 900.
    meter.init();
    EXPECT_EQ(meter.getEnergy(), 4u);
    EXPECT_EQ(meter.getTime(), 0u);
    EXPECT_EQ(reminders.back(), 0u);
    meter.takeOne();
    EXPECT_EQ(meter.getTime(), 900u);
}

TEST_F(EnergyHandlerTest, AUnitDueAtLoadArrivesAtTheNextTick) {
    const int64_t changed = now;
    now = changed + 850;
    EnergyHandler& meter = storedAt(changed, 2, 500);
    // 500 s done plus 850 s away are 1350, past the 900 of a unit, so the time left is held at 0
    // and the next tick pays the unit. The surplus of 450 s is not carried over.
    EXPECT_EQ(meter.getTime(), 0u);
    ticks(meter, 1);
    EXPECT_EQ(meter.getEnergy(), 3u);
    EXPECT_EQ(meter.getTime(), 900u);

    // With one second left the unit comes two ticks later.
    EnergyHandler& again = storedAt(now, 1, 899);
    EXPECT_EQ(again.getTime(), 1u);
    // The first tick takes the time from 1 to 0; the unit is paid by the tick that finds it at 0.
    ticks(again, 1);
    EXPECT_EQ(again.getEnergy(), 1u);
    ticks(again, 1);
    EXPECT_EQ(again.getEnergy(), 2u);
    EXPECT_EQ(again.getFullCost(), 30u);
}

TEST_F(EnergyHandlerTest, AClockSetBackEarnsNothingThenOrLater) {
    // Emptied at T; the clock is set a day back, the game opened, the clock set right again.
    const int64_t changed = now;
    struct Case {
        int64_t at;
        uint32_t energy;
    };
    // If the first load stored its own earlier time, the second would see a day pass, 86400 / 900
    // = 96 units, and fill the meter for free.
    const Case loads[] = {{changed - 86400, 0}, {changed, 0}, {changed + 901, 1}};
    storedAt(changed, 0, 0);
    for (const Case& load : loads) {
        SCOPED_TRACE(load.at - changed);
        now = load.at;
        EnergyHandler::getInstance().init();
        EXPECT_EQ(EnergyHandler::getInstance().getEnergy(), load.energy);
        // Loading leaves the stored time as it is, even when it credits a unit, so the next load
        // counts from the same point.
        EXPECT_EQ(GlobalProfile::getInstance().getInt64(EnergyHandler::LAST_TIME_KEY), changed);
    }
}

TEST_F(EnergyHandlerTest, AChangeWhileTheClockIsBehindKeepsTheStoredTime) {
    const int64_t changed = now;
    now = changed - 86400;
    EnergyHandler& meter = storedAt(changed, 2, 0);
    // Storing the clock's time here would turn the day it is behind into earned energy once it is
    // set right. The later of the two times is kept, so just the taken unit shows: 2 - 1 = 1.
    meter.takeOne();
    EXPECT_EQ(GlobalProfile::getInstance().getInt64(EnergyHandler::LAST_TIME_KEY), changed);
    now = changed;
    meter.init();
    EXPECT_EQ(meter.getEnergy(), 1u);
    EXPECT_EQ(meter.getTime(), 900u);
}

TEST_F(EnergyHandlerTest, AStoredTimeOutOfAnyClockRangeReadsAsFarFutureOrFarPast) {
    // A damaged or hand-edited settings file may hold any finite real as the last change.
    struct Case {
        double stored;
        uint32_t energy;
        uint32_t time;
    };
    const Case cases[] = {
        {1e300, 1, 600},   // after now: the clock was set back, nothing earned
        {9.3e18, 1, 600},  // just past the 64-bit range
        {-1e300, 4, 0},    // long ago: the meter is full
        {-9.3e18, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto& store = GlobalProfile::getInstance();
        store.setInt(EnergyHandler::COUNT_KEY, 1);
        // Stored as a real because a 64-bit integer ends near 9.22e18, and converting a real
        // beyond that is undefined in C++. The range therefore has to be settled before any
        // conversion.
        store.setObject(EnergyHandler::LAST_TIME_KEY, c.stored);
        // With 300 s done, a load that earns nothing shows 900 - 300 = 600 s left.
        store.setInt(EnergyHandler::DELTA_TIME_KEY, 300);
        EnergyHandler::resetInstance();
        EnergyHandler& meter = EnergyHandler::getInstance();
        EXPECT_EQ(meter.getEnergy(), c.energy);
        EXPECT_EQ(meter.getTime(), c.time);
    }
}

TEST_F(EnergyHandlerTest, TimesPast2038StillCount) {
    now = 5'000'000'000;  // beyond 32 bits
    EnergyHandler& meter = EnergyHandler::getInstance();
    meter.takeOne();
    // A signed 32-bit count of seconds ends at 2147483647; cut to that size, the times would no
    // longer be 1000 s apart in a reliable way.
    now += 1000;
    meter.init();
    EXPECT_EQ(meter.getEnergy(), 4u);
}

TEST_F(EnergyHandlerTest, TheTickRunsOnTheAlwaysGroupOfTheGameClock) {
    auto clock = std::make_shared<utils::EnterFrameManager>(nullptr, 60);
    EnergyHandler::setClock(clock);
    EnergyHandler& meter = EnergyHandler::getInstance();
    meter.takeOne();
    // Energy must go on filling while the game is paused: 120 frames at 60 per second are two
    // ticks, from 900 to 898.
    clock->pause();
    for (int frame = 0; frame < 120; ++frame) clock->onFrame();
    EXPECT_EQ(meter.getTime(), 898u);
    EnergyHandler::resetInstance();  // takes its tick off the clock
    // No check is needed here: the frames show that the clock can run on without the meter that
    // was dropped.
    for (int frame = 0; frame < 60; ++frame) clock->onFrame();
}

TEST_F(EnergyHandlerTest, AClockGivenAfterTheMeterExistsTakesItsTick) {
    auto early = std::make_shared<utils::EnterFrameManager>(nullptr, 60);
    EnergyHandler::setClock(early);
    EnergyHandler& meter = EnergyHandler::getInstance();
    meter.takeOne();
    // The screen root hands over its own clock and stage once the meter is already made.
    auto clock = std::make_shared<utils::EnterFrameManager>(nullptr, 60);
    auto stage = std::make_shared<platform::EventDispatcher>();
    // Giving a new clock has to move the tick, not add one, or the meter would run at double speed
    // with both clocks going.
    EnergyHandler::setClock(clock, stage);
    for (int frame = 0; frame < 60; ++frame) early->onFrame();  // no longer ticks the meter
    EXPECT_EQ(meter.getTime(), 900u);
    for (int frame = 0; frame < 120; ++frame) clock->onFrame();
    EXPECT_EQ(meter.getTime(), 898u);
    EXPECT_TRUE(stage->hasEventListener(platform::Event::ACTIVATE));
    // A null clock given without a stage detaches both, so the frames below leave the time at 898.
    EnergyHandler::setClock(nullptr);
    EXPECT_FALSE(stage->hasEventListener(platform::Event::ACTIVATE));
    for (int frame = 0; frame < 60; ++frame) clock->onFrame();
    EXPECT_EQ(meter.getTime(), 898u);
}

TEST_F(EnergyHandlerTest, EveryActivationLoadsTheMeterAgain) {
    auto stage = std::make_shared<platform::EventDispatcher>();
    // Without a clock there are no ticks, so any energy gained here comes from the activation.
    EnergyHandler::setClock(nullptr, stage);
    EnergyHandler& meter = EnergyHandler::getInstance();
    meter.takeOne();
    now += 2000;  // away, without ticks
    // The wall clock alone changes nothing; the 2000 s count when the meter is loaded again.
    EXPECT_EQ(meter.getEnergy(), 3u);
    stage->dispatchEventWith(platform::Event::ACTIVATE);
    EXPECT_EQ(meter.getEnergy(), 4u);
    EnergyHandler::resetInstance();  // stops listening
    EXPECT_FALSE(stage->hasEventListener(platform::Event::ACTIVATE));
}

TEST_F(EnergyHandlerTest, TimeTextHasTwoDigitsEach) {
    EnergyHandler& meter = EnergyHandler::getInstance();
    meter.takeOne();
    EXPECT_EQ(meter.getTimeText(), "15:00");
    // 900 - 839 = 61 s, which shows the leading zeros on both sides; two more ticks cross the
    // minute to 59 s.
    ticks(meter, 839);
    EXPECT_EQ(meter.getTimeText(), "01:01");
    ticks(meter, 2);
    EXPECT_EQ(meter.getTimeText(), "00:59");
    EnergyHandler& low = storedAt(now, 1, 0);
    // Three missing units at 15 each; a refill brings the cost down to 0.
    EXPECT_EQ(low.getFullCost(), 45u);
    low.refill();
    EXPECT_TRUE(low.isMax());
    EXPECT_EQ(low.getFullCost(), 0u);
}

}  // namespace
}  // namespace td::menu2
