// The real game, headless, from a fresh storage folder: the first launch goes straight into
// the first battle and marks the first launch as over; the next launch opens the menu.

#include <gtest/gtest.h>

#include "../platform_storage/TempFolder.h"
#include "GameLaunch.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"

using integration::endProcess;
using integration::launch;
using integration::Launch;

TEST(LaunchTest, FirstLaunchIntoTheFirstBattleThenTheMenu) {
    TempFolder temp;
    platform::Storage::configure(temp.path() / "storage");
    platform::Services::useDesktop();

    Launch first = launch(240, "first.png");
    EXPECT_EQ(first.status, 0);
    ASSERT_TRUE(first.main);
    EXPECT_TRUE(first.main->isInitialized()) << first.main->getStartupError();
    EXPECT_TRUE(first.main->getGame());
    EXPECT_FALSE(first.main->getMenu());
    EXPECT_TRUE(td::GlobalProfile::getInstance().isSecond());
    first = {};
    endProcess();

    Launch second = launch(240, "second.png");
    EXPECT_EQ(second.status, 0);
    ASSERT_TRUE(second.main);
    EXPECT_TRUE(second.main->isInitialized()) << second.main->getStartupError();
    EXPECT_FALSE(second.main->getGame());
    ASSERT_TRUE(second.main->getMenu());
    EXPECT_TRUE(second.main->isMenuAvailable());
    second = {};
    endProcess();
    platform::Storage::reset();
}

TEST(LaunchTest, AFirstLaunchEndedWhileLoadingStartsOverWithTheFirstLevel) {
    TempFolder temp;
    platform::Storage::configure(temp.path() / "storage");
    platform::Services::useDesktop();
    Launch cut = launch(2, "cut.png");
    EXPECT_EQ(cut.status, 0);
    EXPECT_FALSE(cut.main);  // still loading: no screen root yet
    EXPECT_FALSE(td::GlobalProfile::getInstance().isSecond());
    endProcess();
    Launch again = launch(240, "again.png");
    ASSERT_TRUE(again.main);
    EXPECT_TRUE(again.main->getGame());
    again = {};
    endProcess();
    platform::Storage::reset();
}
