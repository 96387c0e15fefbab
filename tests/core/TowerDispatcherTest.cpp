/*
 * Exercises the event bus that the game's parts share: order of delivery, registration by key or
 * by returned id, nested dispatches, removal during a delivery, and the data a level event
 * carries. Listeners write to the fixture's log or to locals, and the tests compare the result.
 * Dispatching is synchronous, so the outcome can be read as soon as the call returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "td/game/GameEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/menu2/campaign/LevelEvent.h"

using td::game::GameEvent;
using td::game::TowerDispatcher;
using td::menu2::campaign::LevelEvent;

class TowerDispatcherTest : public ::testing::Test {
protected:
    // The listeners capture the fixture and test locals by reference. A bus kept for the next test
    // would still hold them after those objects are gone.
    void TearDown() override { TowerDispatcher::resetInstance(); }
    std::shared_ptr<TowerDispatcher> bus = TowerDispatcher::getInstance();
    std::vector<std::string> log;
};

TEST_F(TowerDispatcherTest, DeliversInOrderOfRegistrationOncePerListener) {
    EXPECT_EQ(TowerDispatcher::getInstance(), bus);
    // Only the addresses serve, as listener keys, so the variables need no values.
    int keyA, keyB;
    bus->addEventListener(GameEvent::UPDATE_GOLD, &keyA,
                          [&](platform::Event& e) { log.push_back("a " + e.type()); });
    bus->addEventListener(GameEvent::UPDATE_GOLD, &keyB, [&](platform::Event&) { log.push_back("b"); });
    // Same event and same key as the first registration: it is ignored and the first callback
    // stays, so "a again" never reaches the log.
    bus->addEventListener(GameEvent::UPDATE_GOLD, &keyA, [&](platform::Event&) { log.push_back("a again"); });
    GameEvent gold(GameEvent::UPDATE_GOLD);
    bus->dispatchEvent(gold);
    EXPECT_EQ(log, (std::vector<std::string>{"a updateGoldEvent", "b"}));

    GameEvent silver(GameEvent::UPDATE_SILVER);
    bus->dispatchEvent(silver);  // nobody listens
    EXPECT_EQ(log.size(), 2u);

    bus->removeEventListener(GameEvent::UPDATE_GOLD, &keyA);
    // Removing a key that is already gone must do no harm.
    bus->removeEventListener(GameEvent::UPDATE_GOLD, &keyA);
    bus->dispatchEvent(gold);
    EXPECT_EQ(log.back(), "b");
}

TEST_F(TowerDispatcherTest, NestedDispatchesCompleteBeforeTheOuterOneGoesOn) {
    bus->addEventListener(GameEvent::GLOBAL_RUBY, [&](platform::Event&) {
        log.push_back("global 1");
        GameEvent inner(GameEvent::UPDATE_RUBY);
        bus->dispatchEvent(inner);
        log.push_back("global 1 done");
    });
    bus->addEventListener(GameEvent::GLOBAL_RUBY, [&](platform::Event&) { log.push_back("global 2"); });
    bus->addEventListener(GameEvent::UPDATE_RUBY, [&](platform::Event&) { log.push_back("update"); });
    GameEvent event(GameEvent::GLOBAL_RUBY);
    bus->dispatchEvent(event);
    // The inner event is delivered in full inside the first listener, before the second outer
    // listener gets its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"global 1", "update", "global 1 done", "global 2"}));
}

TEST_F(TowerDispatcherTest, RemovingListenersDuringADeliveryLeavesTheOthersTheirTurn) {
    // Declared before the lambdas and captured by reference, because the ids are known only once
    // registration returns; a copy would still hold 0.
    platform::EventDispatcher::ListenerId self = 0, victim = 0;
    self = bus->addEventListener("newWaveEvent", [&](platform::Event&) {
        log.push_back("self");
        bus->removeEventListener("newWaveEvent", self);
        bus->removeEventListener("newWaveEvent", victim);
    });
    victim = bus->addEventListener("newWaveEvent", [&](platform::Event&) { log.push_back("victim"); });
    bus->addEventListener("newWaveEvent", [&](platform::Event&) { log.push_back("last"); });
    bus->dispatchEventWith("newWaveEvent");
    bus->dispatchEventWith("newWaveEvent");
    // In the first delivery "self" removes itself and the victim, which is skipped although it was
    // registered when the delivery began. The second delivery reaches "last" alone.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "last", "last"}));
}

TEST_F(TowerDispatcherTest, LevelEventsCarryLocationLevelAndWin) {
    auto level = std::make_shared<td::parser::LevelTemplate>(3, 12, td::game::maps::Coordinate(1, 2));
    std::uint32_t loc = 0;
    std::shared_ptr<td::parser::LevelTemplate> got;
    bool win = false;
    bus->addEventListener(LevelEvent::END_GAME, [&](platform::Event& e) {
        // A cast to a reference throws std::bad_cast if another event type arrives, so a mismatch
        // cannot pass unseen.
        auto& levelEvent = dynamic_cast<LevelEvent&>(e);
        loc = levelEvent.getLocId();
        got = levelEvent.getLevel();
        win = levelEvent.isWin();
    });
    LevelEvent end(LevelEvent::END_GAME, 4, level, true);
    bus->dispatchEvent(end);
    EXPECT_EQ(loc, 4u);
    EXPECT_EQ(got, level);
    EXPECT_TRUE(win);
    EXPECT_FALSE(LevelEvent(LevelEvent::START_GAME, 0, level).isWin());
}
