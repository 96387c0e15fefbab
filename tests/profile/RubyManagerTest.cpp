/*
 * Checks that a ruby change shows up in three places: the balance of the current slot, the
 * analytics events and the two events on the tower dispatcher. The fixture starts listening before
 * the test body runs and notes the balance at the moment of each event. The tests then compare
 * these notes, the recorded analytics and the save version after calls to increase, passing false
 * as its last argument when no analytics event is wanted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "td/game/GameEvent.h"

namespace td::profile {
namespace {

using testing::World;

class RubyManagerTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        auto bus = game::TowerDispatcher::getInstance();
        for (auto type : {game::GameEvent::GLOBAL_RUBY, game::GameEvent::UPDATE_RUBY}) {
            bus->addEventListener(std::string(type), [this](platform::Event& e) {
                // The balance is read inside the listener, so an entry such as "globalRubyEvent@0"
                // proves that the new balance was already in place when the event went out.
                heard.push_back(e.type() + "@" + std::to_string(RubyManager::getInstance().getRubies()));
            });
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fakes.analytics->events) out.push_back(e.name);
        return out;
    }
    std::vector<std::string> heard;
};

TEST_F(RubyManagerTest, AnOverspendStopsAtZeroAndReportsTheRequest) {
    RubyManager::getInstance().increase(10, "win", "game", false);
    // Drops the two entries of the preparing increase, leaving just those of the overspend.
    heard.clear();
    RubyManager::getInstance().increase(-25, "unlock_loc", "menu");
    EXPECT_EQ(RubyManager::getInstance().getRubies(), 0u);
    EXPECT_EQ(handler().getRubies(), 0u);
    ASSERT_FALSE(fakes.analytics->events.empty());
    const auto& spend = fakes.analytics->events.front();
    EXPECT_EQ(spend.name, "spend_virtual_currency");
    int64_t value = 0;
    for (const auto& [name, v] : spend.params) {
        if (name == "value") value = std::get<int64_t>(v);
    }
    // The full request of 25 is reported, although the slot held 10.
    EXPECT_EQ(value, 25);
    EXPECT_EQ(heard, (std::vector<std::string>{"globalRubyEvent@0", "updateRubyEvent@0"}));
}

TEST_F(RubyManagerTest, NothingHappensForZeroAndUntrackedChangesStayLocal) {
    const int32_t before = version();
    RubyManager::getInstance().increase(0, "win", "game");
    EXPECT_EQ(version(), before);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(fakes.analytics->events.empty());

    RubyManager::getInstance().increase(5, "win", "game", false);
    EXPECT_EQ(version(), before + 1);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(fakes.analytics->events.empty());
    EXPECT_TRUE(RubyManager::getInstance().isEnought(5));
    EXPECT_FALSE(RubyManager::getInstance().isEnought(6));
    // A negative price is within reach of a balance of 5.
    EXPECT_TRUE(RubyManager::getInstance().isEnought(-3));
}

TEST_F(RubyManagerTest, EachCallReadsTheCurrentSlot) {
    RubyManager::getInstance().increase(15, "win", "game", false);
    EXPECT_TRUE(RubyManager::getInstance().isEnought(15));
    handler().select(1);
    EXPECT_EQ(RubyManager::getInstance().getRubies(), 0u);
    EXPECT_TRUE(RubyManager::getInstance().isEnought(0));
    handler().select(0);
    EXPECT_EQ(RubyManager::getInstance().getRubies(), 15u);
}

}  // namespace
}  // namespace td::profile
