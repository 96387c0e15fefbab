#pragma once

// Launching the real game headless inside the test process, and ending a launch as if its
// process had ended.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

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

namespace integration {

// Everything a launch leaves behind in this process, as if the process had ended.
inline void endProcess() {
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

inline Launch launch(int frames, const char* shot) {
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

}  // namespace integration
