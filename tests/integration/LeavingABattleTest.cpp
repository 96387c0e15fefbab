// The real game, headless, on a phone-shaped screen: the first launch goes into the first
// battle; leaving it passes the transition screen (a story picture, the menu's assets loading)
// and ends on the menu. With QV_SHOTS set, the transition is saved every 5 frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Launch.h"
#include "Main.h"
#include "ProgressBar.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/game/ui/Single.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/gate/Story.h"
#include "td/menu/Menu.h"

class LeavingABattle : public launching::RealGame {};

TEST_F(LeavingABattle, TheFirstBattlePassesTheStoryScreenAndEndsOnTheMenu) {
    int frame = 0, quitAt = -1;
    bool storyShown = false, barShown = false;
    launching::Launch run = launching::launch(
        560, "transition.png",
        [&] {
            auto* app = platform::Application::current();
            ASSERT_TRUE(app);
            app->stage().addEventListener(platform::Event::ENTER_FRAME, [&, app](platform::Event&) {
                ++frame;
                auto main = Main::getInstance();
                if (!main) return;
                // The battle has started: leave it as the win window's Continue does.
                if (quitAt < 0 && main->getGame() && frame > 200) {
                    quitAt = frame;
                    main->getGame()->quit();
                }
                auto loader = td::gate::Gate::getGate()->getLoader();
                if (quitAt > 0 && td::gate::Story::getInstance()->parent() == loader.get())
                    storyShown = storyShown || !td::gate::Story::getInstance()->getCaptions().empty() ||
                                 td::gate::Story::getInstance()->getImage();
                barShown = barShown || (quitAt > 0 && loader->getBar()->parent());
                if (const char* dir = std::getenv("QV_SHOTS"))
                    if (quitAt > 0 && (frame - quitAt) % 5 == 0 && frame - quitAt <= 120)
                        app->renderer().readPixels().savePng(
                            (std::filesystem::path(dir) /
                             ("leave-" + std::to_string(frame - quitAt) + ".png"))
                                .string());
            });
        },
        [&] {
            EXPECT_FALSE(td::GlobalProfile::getInstance().getBoolean("lastLevelWin", true));
            EXPECT_EQ(td::gate::Gate::getGate()->getLoader()->numChildren(), 0)
                << "the story is cleared away";
        });
    ASSERT_TRUE(run.main);
    EXPECT_GT(quitAt, 0) << "the first battle never started";
    EXPECT_TRUE(storyShown);
    EXPECT_TRUE(barShown);
    EXPECT_FALSE(run.main->getGame());
    ASSERT_TRUE(run.main->getMenu());
    EXPECT_TRUE(run.main->isMenuAvailable());
    run = {};
}
