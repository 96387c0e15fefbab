// The real game, headless, from a fresh storage folder: the first launch goes straight into
// the first battle and marks the first launch as over; the next launch opens the menu. Each
// launch's start-up owns its process-wide objects, so launches follow one another in one
// process as they would in two.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "Analytics.h"
#include "Launch.h"
#include "Main.h"
#include "ProcessObjects.h"
#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/Single.h"
#include "td/menu/Menu.h"
#include "td/sound/SoundManager.h"

using launching::launch;
using launching::Launch;

namespace {

// What the settings store on disk says of the first launch, read by objects of its own.
bool firstLaunchOver() {
    ProcessObjects objects;
    return td::GlobalProfile::getInstance().isSecond();
}

}  // namespace

class LaunchTest : public launching::RealGame {};

TEST_F(LaunchTest, FirstLaunchIntoTheFirstBattleThenTheMenu) {
    std::string boostId;
    Launch first = launch(launching::inTheFirstBattle(), "first.png", {},
                          [&] { boostId = Analytics::boostAnalyticsId(1); });
    EXPECT_EQ(first.status, 0);
    ASSERT_TRUE(first.main);
    EXPECT_TRUE(first.main->isInitialized()) << first.main->getStartupError();
    EXPECT_TRUE(first.main->getGame());
    EXPECT_FALSE(first.main->getMenu());
    EXPECT_TRUE(firstLaunchOver());
    // Analytics names boosts and offers by their English texts in whichever language runs.
    EXPECT_EQ(boostId, "burst_of_fire");
    first = {};

    Launch second = launch(launching::inTheMenu(), "second.png");
    EXPECT_EQ(second.status, 0);
    ASSERT_TRUE(second.main);
    EXPECT_TRUE(second.main->isInitialized()) << second.main->getStartupError();
    EXPECT_FALSE(second.main->getGame());
    ASSERT_TRUE(second.main->getMenu());
    EXPECT_TRUE(second.main->isMenuAvailable());
    second = {};
}

TEST_F(LaunchTest, AFirstLaunchEndedWhileLoadingStartsOverWithTheFirstLevel) {
    Launch cut = launch(2, "cut.png");
    EXPECT_EQ(cut.status, 0);
    EXPECT_FALSE(cut.main);  // still loading: no screen root yet
    EXPECT_FALSE(firstLaunchOver());
    Launch again = launch(launching::inTheFirstBattle(), "again.png");
    ASSERT_TRUE(again.main);
    EXPECT_TRUE(again.main->getGame());
    again = {};
}

// Nothing of a launch outlives it: the next one in the same process opens the settings store
// again, finds an event bus without the old listeners, a sound manager and clocks with nothing
// in them and no screen root, and plays on as a second launch does.
TEST_F(LaunchTest, ASecondLaunchInOneProcessFindsEverythingNew) {
    constexpr const char* kPing = "launchTestPing";
    int heard = 0;
    std::shared_ptr<td::game::TowerDispatcher> firstBus;

    Launch first = launch(launching::inTheFirstBattle(), "fresh-first.png", {}, [&] {
        firstBus = td::game::TowerDispatcher::getInstance();
        firstBus->addEventListener(kPing, [&](platform::Event&) { ++heard; });
        EXPECT_TRUE(td::sound::SoundManager::getInstance().hasMusic("menu"));
        EXPECT_TRUE(td::GlobalProfile::getInstance().isSecond());
        EXPECT_TRUE(ProcessObjects::exists());
    });
    ASSERT_TRUE(first.main);
    EXPECT_FALSE(ProcessObjects::exists());
    EXPECT_FALSE(Main::getInstance()) << "the screen root is forgotten with its launch";
    first = {};

    Launch second = launch(
        launching::inTheMenu(), "fresh-second.png",
        [&] {
            EXPECT_FALSE(Main::getInstance());
            EXPECT_EQ(platform::TweenClock::instance().tweenCount(), 0u);
            EXPECT_EQ(platform::TweenClock::instance().delayedCallCount(), 0u);
            EXPECT_EQ(platform::Timers::instance().pendingCount(), 0u);
            EXPECT_FALSE(td::sound::SoundManager::getInstance().hasMusic("menu"));
            auto bus = td::game::TowerDispatcher::getInstance();
            EXPECT_NE(bus, firstBus);
            EXPECT_FALSE(bus->hasEventListener(kPing));
            bus->dispatchEventWith(kPing);
            EXPECT_TRUE(td::GlobalProfile::getInstance().isSecond()) << "read again from the disk";
        },
        [&] { EXPECT_TRUE(td::sound::SoundManager::getInstance().hasMusic("menu")); });
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(second.status, 0);
    ASSERT_TRUE(second.main);
    EXPECT_TRUE(second.main->isInitialized()) << second.main->getStartupError();
    EXPECT_TRUE(second.main->getMenu());
    second = {};
    firstBus.reset();
}
