#pragma once

// Launching the real game, headless, the way a player starts it. Each launch's start-up owns
// its process-wide objects, so launches follow one another in one process as in two.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../support/TestWorld.h"
#include "GameStartup.h"
#include "Main.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

namespace launching {

// The surroundings of the real game for one test, as a player's machine has them: a scratch
// folder (`world.folder()`) with an empty storage folder in it ("storage") and the desktop
// services. Each launch's start-up owns the process-wide objects. All of it goes when the test
// ends, however it ends.
class RealGame : public ::testing::Test {
protected:
    qvtest::TestWorld world{qvtest::TestWorld::realGame()};
};

// One launch for `frames` frames on a 1080 x 2340 screen (or the one given); what the stage shows at the end
// is saved when QV_SHOTS names a folder.
struct Launch {
    std::shared_ptr<Main> main;
    int status = -1;
};

// A state a launch runs until: it ends after the first frame where `done` holds, or fails the
// test naming `what` after `frames` frames without it. (How many frames the loading takes
// depends on the machine's load, so a launch waits for what it needs rather than counting.)
struct Until {
    std::function<bool()> done;
    std::string what;
    int frames = 6000;
};

// The first launch's battle is there (the first launch is over then).
inline Until inTheFirstBattle() {
    return {[] {
                auto main = Main::getInstance();
                return main && main->getGame() != nullptr;
            },
            "the first battle"};
}

// The menu is up and can be used.
inline Until inTheMenu() {
    return {[] {
                auto main = Main::getInstance();
                return main && main->getMenu() && main->isMenuAvailable();
            },
            "the menu"};
}

// The screen root is up, in a battle or in the menu.
inline Until inTheGame() {
    return {[] {
                auto main = Main::getInstance();
                return main && main->isInitialized() && (main->getGame() || main->isMenuAvailable());
            },
            "the screen root"};
}

// `atStart` runs once the start-up is built, before the first frame; `atEnd` after the last
// frame, while the launch's process-wide objects are still there.
inline Launch launch(int frames, const char* shot, const std::function<void()>& atStart = {},
                     const std::function<void()>& atEnd = {}, int screenWidth = 540, int screenHeight = 1170,
                     const Until* until = nullptr) {
    platform::Options options;
    options.headless = true;
    options.frames = frames;
    options.seed = 1;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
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
        if (atStart) atStart();
        bool reached = false;
        if (until)
            app.stage().addEventListener(platform::Event::ENTER_FRAME, [&](platform::Event&) {
                if (!reached && until->done()) {
                    reached = true;
                    app.quit(0);
                }
            });
        // With QV_SHOTS set, every 10th frame of the start is kept too, to look at the loading.
        int frame = 0;
        if (const char* dir = std::getenv("QV_SHOTS"))
            app.stage().addEventListener(platform::Event::ENTER_FRAME, [&, dir](platform::Event&) {
                if (++frame % 10 == 0 && frame <= 120)
                    app.renderer().readPixels().savePng(
                        (std::filesystem::path(dir) / (std::to_string(frame) + "-" + shot)).string());
            });
        result.status = app.run();
        if (until && !reached)
            ADD_FAILURE() << "still waiting for " << until->what << " after " << frames << " frames";
        result.main = Main::getInstance();
        if (atEnd) atEnd();
        if (const char* dir = std::getenv("QV_SHOTS"))
            app.renderer().readPixels().savePng((std::filesystem::path(dir) / shot).string());
        app.stage().removeChildren();
    }
    return result;
}

// One launch until `until` holds.
inline Launch launch(const Until& until, const char* shot, const std::function<void()>& atStart = {},
                     const std::function<void()>& atEnd = {}, int screenWidth = 540,
                     int screenHeight = 1170) {
    return launch(until.frames, shot, atStart, atEnd, screenWidth, screenHeight, &until);
}

}  // namespace launching
