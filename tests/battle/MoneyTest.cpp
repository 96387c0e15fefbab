/*
 * Checks the money counters and the battle statistics through their singletons. Each wallet change
 * goes through increase or decrease, whose flag picks silver (true) or gold (false), and the tests
 * then compare the balance and the names of the events raised on the way. Rubies are held by
 * RubyManager, and the wallet mirrors that balance. Stats is fed by silver gains and by direct
 * counting calls between start and stop.
 */
#include <gtest/gtest.h>

#include <limits>

#include "BattleFixture.h"
#include "td/game/GameEvent.h"

namespace td::game::testing {
namespace {

class Money : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        for (auto type : {GameEvent::UPDATE_SILVER, GameEvent::UPDATE_GOLD}) {
            // The listener writes into this fixture's vector, so events holds the silver and gold
            // changes in the order they were raised.
            TowerDispatcher::getInstance()->addEventListener(
                type, [this, type](platform::Event&) { events.push_back(std::string(type)); });
        }
    }
    ResourceManager& wallet() { return ResourceManager::getInstance(); }
    const parser::LevelTemplate& level(std::size_t loc, std::size_t lvl) {
        return *parser::ConfigParser::getInstance().getLocations()[loc]->getLevels()[lvl];
    }
    std::vector<std::string> events;
};

TEST_F(Money, ChangesAreClampedAndAnnounced) {
    wallet().increase(30, true);
    // Drops the event of the opening gain, so the list below holds just the one raised by the
    // clamped decrease.
    events.clear();
    wallet().decrease(50, true);
    EXPECT_EQ(wallet().getResource(ResourceManager::SILVER), 0u);
    EXPECT_EQ(events, std::vector<std::string>{"updateSilverEvent"});
    wallet().increase(0, true);
    wallet().increase(0, false);
    EXPECT_EQ(events.size(), 1u) << "a change of 0 raises nothing";
    wallet().increase(4, false);
    EXPECT_EQ(events.back(), "updateGoldEvent");
    EXPECT_EQ(wallet().getResource(ResourceManager::GOLD), 4u);

    // Far beyond 32 bits either way: held at the ends, never wrapped.
    wallet().increase(std::numeric_limits<std::int64_t>::max(), false);
    wallet().increase(10, false);
    EXPECT_EQ(wallet().getResource(ResourceManager::GOLD), std::numeric_limits<std::uint32_t>::max());
    // Taking away a negative amount is a gain, and this one has no positive int64 counterpart, so
    // plain negation would overflow. The balance has to stay at the top.
    wallet().decrease(std::numeric_limits<std::int64_t>::min(), false);
    EXPECT_EQ(wallet().getResource(ResourceManager::GOLD), std::numeric_limits<std::uint32_t>::max());
    wallet().increase(std::numeric_limits<std::int64_t>::min(), false);
    EXPECT_EQ(wallet().getResource(ResourceManager::GOLD), 0u);
    EXPECT_EQ(wallet().getResource(ResourceManager::NONE), 0u);
}

TEST_F(Money, EnoughChecks) {
    wallet().increase(10, false);
    EXPECT_TRUE(wallet().isEnoughtGold(10));
    EXPECT_FALSE(wallet().isEnoughtGold(11));
    EXPECT_TRUE(wallet().isEnoughtSmth(ResourceManager::SILVER, 0));
    // The price is compared as a signed number: with no silver held, -5 is still affordable, while
    // an unsigned comparison would see a huge price.
    EXPECT_TRUE(wallet().isEnoughtSmth(ResourceManager::SILVER, -5));
    EXPECT_FALSE(wallet().isEnoughtSmth(ResourceManager::SILVER, 1));
}

TEST_F(Money, SilverEarnedCountsSilverGainsOnly) {
    Stats::getInstance().start();
    wallet().increase(25, true);  // a refund counts as well
    wallet().increase(40, false);
    wallet().decrease(5, true);
    EXPECT_EQ(Stats::getInstance().getSilver(), 25u);
}

TEST_F(Money, ALevelStartsWithItsModesMoneyAndTheRubyBalance) {
    RubyManager::getInstance().increase(30, "test", "test", false);
    struct Row {
        std::size_t loc, lvl;
        std::uint32_t silver, gold;
    };
    // Levels 0 and 2 of location 0 start with the gold of one and of two silver mines (20 each
    // here) whatever their mode says.
    const Row rows[] = {{0, 0, 120, 20}, {0, 1, 60, 9}, {0, 2, 120, 40}, {1, 0, 80, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.loc << "." << row.lvl);
        events.clear();
        // The rows share one wallet, so exact balances show that initLevel replaces the previous
        // level's money instead of adding to it, and does so without silver or gold events.
        wallet().initLevel(static_cast<std::uint32_t>(row.loc), level(row.loc, row.lvl));
        EXPECT_EQ(wallet().getResource(ResourceManager::SILVER), row.silver);
        EXPECT_EQ(wallet().getResource(ResourceManager::GOLD), row.gold);
        EXPECT_EQ(wallet().getResource(ResourceManager::RUBIES), 30u);
        EXPECT_TRUE(events.empty());
    }
    // No initLevel follows, so 30 - 12 = 18 can reach the wallet only through the ruby change
    // itself.
    RubyManager::getInstance().increase(-12, "test", "test", false);
    EXPECT_EQ(wallet().getResource(ResourceManager::RUBIES), 18u) << "every ruby event is followed";
}

TEST_F(Money, TheScoreGrowsWithTheWavesOfEachKill) {
    Stats& stats = Stats::getInstance();
    nowMs = 2400;
    stats.start();
    EXPECT_EQ(stats.getTime(), 2);
    stats.countWave();
    stats.countMob(100);
    stats.countWave();
    stats.countWave();
    // Each kill is multiplied by the waves counted so far: 100 x 1 + 100 x 3 = 400.
    stats.countMob(100);
    stats.countTower();
    EXPECT_EQ(stats.getScore(), 400u);
    EXPECT_EQ(stats.getMobs(), 2u);
    // Both clock readings are rounded before subtracting: 63.6 s gives 64 and 2.4 s gives 2, hence
    // 62, where truncation would give 61.
    nowMs = 63600;
    stats.stop();
    EXPECT_EQ(stats.getScore(), 3u);
    EXPECT_EQ(stats.getTime(), 62) << "64 seconds on the run-time clock minus the start second";
    EXPECT_EQ(stats.getWaves(), 3u);
    EXPECT_EQ(stats.getTowers(), 1u);

    stats.start();
    stats.countWave();
    // A wave must be counted first, or the multiplier would be 0. This kill fills the score, and 5
    // more would wrap a plain sum to 4.
    stats.countMob(std::numeric_limits<std::uint64_t>::max());
    stats.countMob(5);
    EXPECT_EQ(stats.getScore(), std::numeric_limits<std::uint64_t>::max()) << "held, not wrapped";
}

}  // namespace
}  // namespace td::game::testing
