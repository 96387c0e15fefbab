// The real game, headless, from a fresh storage folder: the first launch goes straight into
// the first battle and marks the first launch as over; the next launch opens the menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../platform_storage/TempFolder.h"
#include "Analytics.h"
#include "GameStartup.h"
#include "LocNotifications.h"
#include "Main.h"
#include "Push.h"
#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/Single.h"
#include "td/gate/Gate.h"
#include "td/menu/Menu.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/menu2/achievs/GameServicesHandler.h"
#include "td/menu2/shop/Shop.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/sound/SoundManager.h"
#include "td/utils/TextUtils.h"

namespace {

// Everything a launch leaves behind in this process, as if the process had ended.
void endProcess() {
    Main::resetInstance();
    Push::resetInstance();
    LocNotifications::resetInstance();
    td::gate::Gate::resetGate();
    td::menu2::shop::Shop::resetInstance();
    td::game::TowerDispatcher::resetInstance();
    td::sound::SoundManager::resetInstance();
    td::utils::TextUtils::resetRegistry();
    td::Resources::clearAll();
    td::parser::ConfigParser::resetInstance();
    td::profile::ProfileHandler::resetInstance();
    td::RubyManager::resetInstance();
    td::menu2::achievs::AchievManager::resetInstance();
    td::menu2::achievs::GameServicesHandler::resetInstance();
    td::menu2::EnergyHandler::resetInstance();
    td::menu2::EnergyHandler::setClock(nullptr);
    td::LangManager::resetInstance();
    td::GlobalProfile::resetInstance();
    Analytics::resetInstance();
    platform::TweenClock::resetInstance();
    platform::Timers::resetInstance();
    StartupBase::resetMetrics();
}

// One launch for `frames` frames on a 1080 x 2340 screen; what the stage shows at the end is
// saved when QV_SHOTS names a folder.
struct Launch {
    std::shared_ptr<Main> main;
    int status = -1;
};

Launch launch(int frames, const char* shot) {
    platform::Options options;
    options.headless = true;
    options.frames = frames;
    options.seed = 1;
    options.screenWidth = 540;
    options.screenHeight = 1170;
    Launch result;
    {
        platform::Application app(options);
        std::string error;
        if (!app.init(&error)) {
            ADD_FAILURE() << error;
            return result;
        }
        GameStartup startup(app);
        startup.start();
        // With QV_SHOTS set, every 10th frame of the start is kept too, to look at the loading.
        int frame = 0;
        if (const char* dir = std::getenv("QV_SHOTS"))
            app.stage().addEventListener(platform::Event::ENTER_FRAME, [&, dir](platform::Event&) {
                if (++frame % 10 == 0 && frame <= 120)
                    app.renderer().readPixels().savePng(
                        (std::filesystem::path(dir) / (std::to_string(frame) + "-" + shot)).string());
            });
        result.status = app.run();
        result.main = Main::getInstance();
        if (const char* dir = std::getenv("QV_SHOTS"))
            app.renderer().readPixels().savePng((std::filesystem::path(dir) / shot).string());
        app.stage().removeChildren();
    }
    return result;
}

}  // namespace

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
    // Analytics names boosts and offers by their English texts in whichever language runs.
    EXPECT_EQ(Analytics::boostAnalyticsId(1), "burst_of_fire");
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
