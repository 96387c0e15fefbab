// The real game, headless, on a phone-shaped screen, played as a new player plays it: the first
// launch goes from the intro into the first battle; guns are placed through the tower layer,
// the waves started and the run won; the win window is tapped where it shows its Continue
// button, the transition screen leads to the menu; from the map the first level is played again
// and lost without a tower (shots landing on the gate break it), through the save-me offer (declined) and the
// fail window (quit), back to the menu. With QV_SHOTS set, the battle and each window are saved in English,
// Thai and German.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Launch.h"
#include "Main.h"
#include "Playing.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/game/BattleRun.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/Map.h"
#include "td/game/ui/FailDialog.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/game/ui/settings/Settings.h"
#include "td/game/wave/WaveManager.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/menu/Menu.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/campaign/LevelButton.h"
#include "td/menu2/campaign/Location.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace {

using launching::append;
using launching::inDesign;
using launching::save;
using launching::Step;
using launching::tapAt;
using launching::waitFrames;
using playing::buildGuns;
using playing::game;
using playing::startWaves;

// Button `i` of a battle window, once the window has faded in.
launching::Where buttonOf(std::function<std::shared_ptr<td::game::ui::GameWindow>()> window, std::size_t i) {
    return inDesign([window, i] { return playing::buttonPoint(window(), i); });
}

// What the screen shows now, saved in each of the three languages.
std::vector<Step> shots(const std::string& name) {
    return launching::shots(name, {"en", "th", "de"});
}

}  // namespace

class FirstBattle : public launching::RealGame {};

TEST_F(FirstBattle, WonThroughTheWinWindowThenLostThroughTheSaveMeAndFailWindows) {
    int guns = 0;
    bool transitionSeen = false, saveMeSeen = false, failSeen = false;
    std::uint32_t rubiesBefore = 0, rubiesAfterWin = 0;
    std::vector<Step> steps;
    // The first launch: the intro, then the first level at once.
    steps.push_back(launching::intoTheStartedBattle());
    steps.push_back(waitFrames(30));
    append(steps, shots("battle"));
    steps.push_back([&] {
        rubiesBefore = td::profile::ProfileHandler::getInstance().getRubies();
        guns = buildGuns();
        startWaves();
        return true;
    });
    steps.push_back(waitFrames(60));
    append(steps, shots("battle-guns"));
    // More guns as the silver comes in, until the win window is up.
    auto tick = std::make_shared<int>(0);
    steps.push_back([&, tick] {
        auto g = game();
        if (!g) return false;
        if (g->getWinDialog()->isShown()) return true;
        if (++*tick % 120 == 0) guns += buildGuns();
        if (*tick == 900) save("battle-fight-en.png");  // the mobs on the road under fire
        return false;
    });
    steps.push_back(waitFrames(40));
    append(steps, shots("win"));
    steps.push_back([&] {
        rubiesAfterWin = td::profile::ProfileHandler::getInstance().getRubies();
        return true;
    });
    append(steps, tapAt(buttonOf([] { return game() ? game()->getWinDialog() : nullptr; }, 0)));
    steps.push_back([&] {
        auto gate = td::gate::Gate::getGate();
        transitionSeen = transitionSeen || (gate && gate->isOnStage());
        return playing::backInTheMenu();
    });
    steps.push_back(waitFrames(20));
    // The second run: the first flag, its window's start, a battle without towers.
    steps.push_back([] {
        auto shell = Main::getInstance()->getMenu()->getMenu2();
        const auto& flags = shell->getCampaign()->getLocations()[0]->getFlags();
        if (flags.empty()) return false;
        const platform::Rect r = flags.front()->getBounds(&launching::stage());
        launching::stage().enqueueTouch(1, platform::TouchPhase::Began, r.x + r.width / 2,
                                        r.y + r.height / 2);
        launching::stage().enqueueTouch(1, platform::TouchPhase::Ended, r.x + r.width / 2,
                                        r.y + r.height / 2);
        return true;
    });
    append(steps, tapAt(inDesign([]() -> std::optional<platform::Point> {
               if (!td::menu2::MapInfo::hasInstance()) return std::nullopt;
               auto info = td::menu2::MapInfo::getInstance();
               if (!info->isOnStage() || !info->touchable() || info->alpha() < 0.99f ||
                   info->getButtons().empty())
                   return std::nullopt;
               const platform::Rect r = info->getButtons()[0]->getBounds(Main::getInstance().get());
               return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
           })));
    steps.push_back(launching::intoTheStartedBattle());
    steps.push_back(waitFrames(20));
    steps.push_back([] {
        game()->showMenu();
        return true;
    });
    steps.push_back(waitFrames(40));
    append(steps, shots("pause"));
    steps.push_back([] {
        game()->hideMenu();
        return true;
    });
    steps.push_back(waitFrames(40));
    steps.push_back([] {
        startWaves();
        return true;
    });
    auto frame = std::make_shared<int>(0);
    steps.push_back([&, frame] {
        auto g = game();
        saveMeSeen = g && g->getSaveMeDialog()->isShown();
        if (!saveMeSeen && ++*frame % 20 == 0) playing::hitGate(0.25);
        return saveMeSeen;
    });
    steps.push_back(waitFrames(40));
    append(steps, shots("save-me"));
    append(steps, tapAt(buttonOf([] { return game() ? game()->getSaveMeDialog() : nullptr; }, 1)));
    steps.push_back([&] {
        auto g = game();
        failSeen = g && g->getFailDialog()->isShown();
        return failSeen;
    });
    steps.push_back(waitFrames(40));
    append(steps, shots("fail"));
    append(steps, tapAt(buttonOf([] { return game() ? game()->getFailDialog() : nullptr; }, 1)));
    steps.push_back(playing::backInTheMenu);
    steps.push_back(waitFrames(20));
    steps.push_back([] {
        save("menu-after.png");
        return true;
    });

    launching::Script script(std::move(steps));
    std::uint32_t stars = 99;
    bool lastWin = true;
    launching::launch(
        12000, "first-battle.png",
        [&] {
            td::GlobalProfile::getInstance().setObject("acceptLicense", true);
            script.attach();
        },
        [&] {
            stars = td::profile::ProfileHandler::getInstance().getLevelStars(0, 0);
            lastWin = td::GlobalProfile::getInstance().getBoolean("lastLevelWin", true);
        });
    EXPECT_TRUE(script.finished()) << "stopped at step " << script.reached();
    EXPECT_GT(guns, 0);
    EXPECT_TRUE(transitionSeen);
    EXPECT_TRUE(saveMeSeen);
    EXPECT_TRUE(failSeen);
    EXPECT_GT(rubiesAfterWin, rubiesBefore) << "the win paid";
    EXPECT_GE(stars, 1u);
    EXPECT_LE(stars, 3u);
    EXPECT_FALSE(lastWin) << "the lost run was the last";
}
