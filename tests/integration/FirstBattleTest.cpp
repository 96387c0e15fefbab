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

#include "../platform_storage/TempFolder.h"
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

namespace fs = std::filesystem;
using Step = std::function<bool()>;
using playing::buildGuns;
using playing::game;
using playing::startWaves;

// Steps run one after another, one frame at least each; the run ends after the last.
class Script {
public:
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {}
    void attach() {
        auto* app = platform::Application::current();
        ASSERT_TRUE(app);
        app->stage().addEventListener(platform::Event::ENTER_FRAME, [this, app](platform::Event&) {
            if (at_ >= steps_.size()) {
                if (!quit_) app->quit(0);
                quit_ = true;
                return;
            }
            if (steps_[at_]()) ++at_;
        });
    }
    bool finished() const { return at_ >= steps_.size(); }
    std::size_t reached() const { return at_; }

private:
    std::vector<Step> steps_;
    std::size_t at_ = 0;
    bool quit_ = false;
};

platform::Stage& stage() {
    return platform::Application::current()->stage();
}

// A press now and the release a frame later at a point of the 768-wide design space, which the
// screen root scales and places on the screen.
std::vector<Step> tapAt(std::function<std::optional<platform::Point>()> designPoint) {
    auto place = std::make_shared<platform::Point>();
    return {[designPoint, place] {
                auto p = designPoint();
                if (!p) return false;
                *place = Main::getInstance()->localToGlobal(*p);
                stage().enqueueTouch(1, platform::TouchPhase::Began, place->x, place->y);
                return true;
            },
            [place] {
                stage().enqueueTouch(1, platform::TouchPhase::Ended, place->x, place->y);
                return true;
            }};
}

std::function<std::optional<platform::Point>()> buttonOf(
    std::function<std::shared_ptr<td::game::ui::GameWindow>()> window, std::size_t i) {
    return [window, i] { return playing::buttonPoint(window(), i); };
}

Step waitFrames(int n) {
    auto left = std::make_shared<int>(n);
    return [left] { return --*left <= 0; };
}

void append(std::vector<Step>& to, std::vector<Step> more) {
    for (auto& s : more) to.push_back(std::move(s));
}

void save(const std::string& name) {
    if (const char* dir = std::getenv("QV_SHOTS"))
        platform::Application::current()->renderer().readPixels().savePng((fs::path(dir) / name).string());
}

// What the screen shows now, saved in each of the three languages.
std::vector<Step> shots(const std::string& name) {
    std::vector<Step> steps;
    for (const char* lang : {"en", "th", "de"}) {
        steps.push_back([lang] {
            td::LangManager::getInstance()->changeLang(lang);
            return true;
        });
        steps.push_back(waitFrames(3));
        steps.push_back([name, lang] {
            save(name + "-" + lang + ".png");
            return true;
        });
    }
    steps.push_back([] {
        td::LangManager::getInstance()->changeLang("en");
        return true;
    });
    return steps;
}

bool menuShown() {
    auto main = Main::getInstance();
    auto menu = main ? main->getMenu() : nullptr;
    auto shell = menu ? menu->getMenu2() : nullptr;
    return !game() && main->isMenuAvailable() && shell && shell->isOnStage() && shell->getCampaign() &&
           !shell->getCampaign()->getLocations().empty();
}

// Through the transition screen into the battle: where the story waits, a tap on its button.
Step intoTheBattle() {
    auto pressed = std::make_shared<std::optional<platform::Point>>();
    return [pressed] {
        // The screen root starts the run once the transition screen has opened onto it.
        if (auto g = game(); g && g->isStarted()) return true;
        auto gate = td::gate::Gate::getGate();
        if (*pressed) {
            stage().enqueueTouch(1, platform::TouchPhase::Ended, (*pressed)->x, (*pressed)->y);
            pressed->reset();
            return false;
        }
        auto button = gate && gate->getLoader() ? gate->getLoader()->getButton() : nullptr;
        if (button && button->isOnStage() && button->touchable() && button->visible()) {
            const platform::Rect r = button->getBounds(&stage());
            *pressed = platform::Point{r.x + r.width / 2, r.y + r.height / 2};
            stage().enqueueTouch(1, platform::TouchPhase::Began, (*pressed)->x, (*pressed)->y);
        }
        return false;
    };
}

}  // namespace

TEST(FirstBattle, WonThroughTheWinWindowThenLostThroughTheSaveMeAndFailWindows) {
    TempFolder temp;
    platform::Storage::configure(temp.path() / "storage");
    platform::Services::useDesktop();
    int guns = 0;
    bool transitionSeen = false, saveMeSeen = false, failSeen = false;
    std::uint32_t rubiesBefore = 0, rubiesAfterWin = 0;
    std::vector<Step> steps;
    // The first launch: the intro, then the first level at once.
    steps.push_back(intoTheBattle());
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
        return menuShown();
    });
    steps.push_back(waitFrames(20));
    // The second run: the first flag, its window's start, a battle without towers.
    steps.push_back([] {
        auto shell = Main::getInstance()->getMenu()->getMenu2();
        const auto& flags = shell->getCampaign()->getLocations()[0]->getFlags();
        if (flags.empty()) return false;
        const platform::Rect r = flags.front()->getBounds(&stage());
        stage().enqueueTouch(1, platform::TouchPhase::Began, r.x + r.width / 2, r.y + r.height / 2);
        stage().enqueueTouch(1, platform::TouchPhase::Ended, r.x + r.width / 2, r.y + r.height / 2);
        return true;
    });
    append(steps, tapAt([]() -> std::optional<platform::Point> {
               if (!td::menu2::MapInfo::hasInstance()) return std::nullopt;
               auto info = td::menu2::MapInfo::getInstance();
               if (!info->isOnStage() || !info->touchable() || info->alpha() < 0.99f ||
                   info->getButtons().empty())
                   return std::nullopt;
               const platform::Rect r = info->getButtons()[0]->getBounds(Main::getInstance().get());
               return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
           }));
    steps.push_back(intoTheBattle());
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
    steps.push_back(menuShown);
    steps.push_back(waitFrames(20));
    steps.push_back([] {
        save("menu-after.png");
        return true;
    });

    Script script(std::move(steps));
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
    platform::Storage::reset();
}
