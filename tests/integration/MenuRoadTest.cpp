// The real game, headless, from the menu into a level and back, driven by taps at the places
// the screens show their controls: the campaign map, a level flag, the level window and its
// start or survival button, the battle played (won with guns by the road; the survival run lost
// through its save-me and survival windows), and the menu again with the stars of the run. With QV_SHOTS set,
// the campaign page of every location and the level window (and the user agreement) are saved in English,
// Chinese (simplified) and Spanish.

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
#include "Script.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "platform/ui/PagedList.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/SurvivalDialog.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/menu/LicenseDialog.h"
#include "td/menu/Menu.h"
#include "td/menu2/BoostUtils.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/MenuButton.h"
#include "td/menu2/StarPanel.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/campaign/LevelButton.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/menu2/campaign/Location.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/profile/ProfileHandler.h"

using launching::append;
using launching::intoTheBattle;
using launching::launch;
using launching::menuShown;
using launching::Script;
using launching::shell;
using launching::Step;
using launching::tapOn;
using launching::waitFrames;

namespace {

namespace fs = std::filesystem;

Step until(std::function<bool()> condition) {
    return condition;
}

platform::DisplayObject* flagOf(std::uint32_t loc, std::uint32_t level) {
    auto s = shell();
    if (!s) return nullptr;
    const auto& locations = s->getCampaign()->getLocations();
    if (loc >= locations.size()) return nullptr;
    for (const auto& flag : locations[loc]->getFlags())
        if (flag->getLevel()->getId() == level) return flag.get();
    return nullptr;
}

platform::DisplayObject* levelWindowButton(std::size_t i) {
    if (!td::menu2::MapInfo::hasInstance()) return nullptr;
    auto info = td::menu2::MapInfo::getInstance();
    if (!info->isOnStage() || !info->touchable() || i >= info->getButtons().size()) return nullptr;
    return info->getButtons()[i].get();
}

// The road of one run: the flag, the window, its button `button`, the battle, the end.
std::vector<Step> oneRun(std::size_t button, std::uint32_t expectMode, std::string& stars,
                         std::uint32_t& mode) {
    std::vector<Step> steps;
    steps.push_back(until(menuShown));
    steps.push_back(waitFrames(5));
    append(steps, tapOn([] { return flagOf(0, 0); }));
    steps.push_back(until([] { return levelWindowButton(0) != nullptr; }));
    append(steps, tapOn([button] { return levelWindowButton(button); }));
    steps.push_back(intoTheBattle([&mode](td::game::ui::Single& game) {
        mode = game.getLevel()->getMode() ? game.getLevel()->getMode()->getId() : 99;
    }));
    steps.push_back(until([] { return playing::game() && playing::game()->isStarted(); }));
    steps.push_back(waitFrames(10));
    auto tapButton = [](auto window, std::size_t i) {
        return tapOn([window, i]() -> platform::DisplayObject* {
            auto w = window();
            return playing::buttonPoint(w, i) ? w->getButtons()[i].get() : nullptr;
        });
    };
    if (expectMode == 0) {
        // Won for real: guns by the road, the waves, more guns as the silver comes, Continue.
        steps.push_back([] {
            playing::buildGuns();
            playing::startWaves();
            return true;
        });
        auto tick = std::make_shared<int>(0);
        steps.push_back([tick] {
            if (playing::game()->getWinDialog()->isShown()) return true;
            if (++*tick % 120 == 0) playing::buildGuns();
            return false;
        });
        append(steps, tapButton([] { return playing::game()->getWinDialog(); }, 0));
    } else {
        // A survival run ends only by a loss: the offer declined, then the survival window's quit.
        steps.push_back([] {
            playing::startWaves();
            return true;
        });
        auto frame = std::make_shared<int>(0);
        steps.push_back([frame] {
            if (playing::game()->getSaveMeDialog()->isShown()) return true;
            if (++*frame % 20 == 0) playing::hitGate(0.25);
            return false;
        });
        append(steps, tapButton([] { return playing::game()->getSaveMeDialog(); }, 1));
        // The survival window saved in three languages once it has faded in.
        steps.push_back(
            [] { return playing::buttonPoint(playing::game()->getSurvivalDialog(), 1).has_value(); });
        for (const char* lang : {"th", "de", "en"}) {
            steps.push_back([lang] {
                td::LangManager::getInstance()->changeLang(lang);
                return true;
            });
            steps.push_back(waitFrames(3));
            steps.push_back([lang] {
                if (const char* dir = std::getenv("QV_SHOTS"))
                    platform::Application::current()->renderer().readPixels().savePng(
                        (fs::path(dir) / (std::string("survival-") + lang + ".png")).string());
                return true;
            });
        }
        append(steps,
               tapButton([] { return playing::game() ? playing::game()->getSurvivalDialog() : nullptr; }, 1));
    }
    steps.push_back(until([&stars] {
        if (Main::getInstance()->getGame() || !menuShown()) return false;
        stars = shell()->getStarPanel()->getText()->text();
        return true;
    }));
    return steps;
}

}  // namespace

class MenuRoadTest : public launching::RealGame {};

TEST_F(MenuRoadTest, FromTheMapIntoALevelAndBackWithItsStarsThenTheSameInSurvival) {
    launch(launching::inTheFirstBattle(), "road-first.png");  // the first launch plays level 1 at once

    std::string starsAfterCampaign, starsAfterSurvival;
    std::uint32_t campaignMode = 99, survivalMode = 99;
    bool flagsAfter = false;
    std::vector<Step> steps = oneRun(0, 0, starsAfterCampaign, campaignMode);
    steps.push_back([&] {
        // Back on the map: level 1 won with three stars, level 2 pulsing.
        auto flag = dynamic_cast<td::menu2::campaign::ScoreLevelButton*>(flagOf(0, 0));
        auto next = dynamic_cast<td::menu2::campaign::LevelButton*>(flagOf(0, 1));
        flagsAfter =
            flag && flag->getScore() && flag->getScore()->getStars() == 3 && next && next->getBorder();
        // Survival opens with the last level of the last location.
        td::profile::ProfileHandler::getInstance().setLevelStars(7, 4, 1);
        return true;
    });
    append(steps, oneRun(1, 1, starsAfterSurvival, survivalMode));
    Script script(std::move(steps));
    std::vector<std::string> boostIds;
    launch(
        16000, "road.png",
        [&] {
            td::GlobalProfile::getInstance().setObject("acceptLicense", true);
            script.attach();
        },
        [&] {
            for (std::uint32_t id = 0; id < 3; ++id)
                boostIds.push_back(td::menu2::BoostUtils::getAnalyticsID(id));
        });
    // Boosts are named for analytics by their English titles whatever the language.
    EXPECT_EQ(boostIds, (std::vector<std::string>{"ferroconcrete", "burst_of_fire", "advanced_refining"}));
    EXPECT_TRUE(script.finished()) << "stopped at step " << script.reached();
    EXPECT_EQ(campaignMode, 0u);
    EXPECT_EQ(starsAfterCampaign.substr(0, 2), "3/");
    EXPECT_TRUE(flagsAfter);
    EXPECT_EQ(survivalMode, 1u);
    EXPECT_EQ(starsAfterSurvival.substr(0, 2), "4/");
}

// The campaign page of each location and the level window, in three languages, for looking
// at. Every caption of the shell fits its box at a readable size in each of them.
TEST_F(MenuRoadTest, TheCampaignPagesAndTheLevelWindowInThreeLanguages) {
    launch(launching::inTheFirstBattle(), "pages-first.png");

    const char* dir = std::getenv("QV_SHOTS");
    const std::vector<std::string> langs = {"en", "zh-CN", "es"};
    std::vector<std::string> problems;
    std::vector<Step> steps;
    steps.push_back(until(menuShown));
    steps.push_back([] {
        // Progress to show: location k holds (k + 1) % 6 won levels with 1 to 3 stars.
        auto& profile = td::profile::ProfileHandler::getInstance();
        for (std::uint32_t loc = 0; loc < 8; ++loc) {
            profile.setLoc(loc);
            for (std::uint32_t level = 0; level < (loc + 1) % 6; ++level)
                profile.setLevelStars(loc, level, level % 3 + 1);
        }
        shell()->refreshMap();
        return true;
    });
    float starsAt9 = 0, starsAt10 = 0;
    steps.push_back([&] {
        // One more digit of rubies moves the star panel one digit to the left.
        td::RubyManager::getInstance().increase(9, "test", "test", false);
        starsAt9 = shell()->getStarPanel()->getIcon()->x();
        td::RubyManager::getInstance().increase(1, "test", "test", false);
        starsAt10 = shell()->getStarPanel()->getIcon()->x();
        return true;
    });
    for (const std::string& lang : langs) {
        steps.push_back([lang, &problems] {
            td::LangManager::getInstance()->changeLang(lang);
            // The shell passes the change on: its captions read the new language at once.
            const auto caption =
                shell()->getButtons()[td::menu2::Menu2::MAP_BUTTON_INDEX]->getCaption()->text();
            if (caption != td::Resources::getText("MENU_MAP"))
                problems.push_back(lang + ": the map button still reads \"" + caption + "\"");
            return true;
        });
        for (std::uint32_t loc = 0; loc < 8; ++loc) {
            steps.push_back([loc] {
                shell()->getCampaign()->getList()->scrollToPage(static_cast<int>(loc), 0);
                return true;
            });
            steps.push_back(waitFrames(3));
            steps.push_back([dir, lang, loc, &problems] {
                for (const auto& b : shell()->getButtons()) {
                    auto caption = b->getCaption();
                    if (caption->renderedFontSize() < 14 * 0.6f)
                        problems.push_back(lang + ": the caption \"" + caption->text() +
                                           "\" shrinks too far");
                }
                if (dir)
                    platform::Application::current()->renderer().readPixels().savePng(
                        (fs::path(dir) / ("campaign-" + std::to_string(loc) + "-" + lang + ".png")).string());
                return true;
            });
        }
        steps.push_back([] {
            shell()->getCampaign()->getList()->scrollToPage(0, 0);
            return true;
        });
        steps.push_back(waitFrames(3));
        append(steps, tapOn([] { return flagOf(0, 0); }));
        steps.push_back(until([] { return levelWindowButton(0) != nullptr; }));
        steps.push_back(waitFrames(2));
        steps.push_back([dir, lang] {
            if (dir)
                platform::Application::current()->renderer().readPixels().savePng(
                    (fs::path(dir) / ("level-window-" + lang + ".png")).string());
            return true;
        });
        append(steps, tapOn([] { return levelWindowButton(2); }));
        steps.push_back(waitFrames(40));
        auto license = std::make_shared<std::shared_ptr<td::menu::LicenseDialog>>();
        steps.push_back([license] {
            *license = std::make_shared<td::menu::LicenseDialog>();
            (*license)->build();
            Main::getInstance()->getMenu()->addChild(*license);
            return true;
        });
        steps.push_back(waitFrames(35));
        steps.push_back([dir, lang, license] {
            if (dir)
                platform::Application::current()->renderer().readPixels().savePng(
                    (fs::path(dir) / ("agreement-" + lang + ".png")).string());
            (*license)->accept();
            return true;
        });
        steps.push_back(waitFrames(35));
        steps.push_back([license, lang, &problems] {
            if ((*license)->parent() || !(*license)->isDestroyed())
                problems.push_back(lang + ": the accepted agreement is still there");
            license->reset();
            return true;
        });
    }
    Script script(std::move(steps));
    launch(1500, "pages.png", [&] {
        td::GlobalProfile::getInstance().setObject("acceptLicense", true);
        script.attach();
    });
    EXPECT_TRUE(script.finished()) << "stopped at step " << script.reached();
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_LT(starsAt10, starsAt9 - 5);
}
