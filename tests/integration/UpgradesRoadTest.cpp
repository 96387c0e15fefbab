// The real game, headless: upgrades bought, undone and reset on the upgrades page with taps,
// the battle in between using the bought upgrade; and every tab of the encyclopedia, of the
// upgrades page and the achievements page in English, Thai, German and Vietnamese, saved for
// looking at when QV_SHOTS names a folder, with every caption at a readable size.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Launch.h"
#include "Main.h"
#include "Script.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/RubyManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/menu/Menu.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/MenuButton.h"
#include "td/menu2/Tab.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/campaign/LevelButton.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/menu2/campaign/Location.h"
#include "td/menu2/upgrades/ControlButton.h"
#include "td/menu2/upgrades/Towers.h"
#include "td/menu2/upgrades/UpgradeButton.h"
#include "td/menu2/upgrades/UpgradePage.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/upgrades/UpgradeTutorial.h"
#include "td/menu2/upgrades/Upgrades.h"
#include "td/menu2/wiki/Mobs.h"
#include "td/menu2/wiki/Spells.h"
#include "td/menu2/wiki/Wiki.h"
#include "td/menu2/wiki/WikiDescription.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/profile/Profile.h"
#include "td/profile/ProfileHandler.h"

using launching::append;
using launching::intoTheBattle;
using launching::launch;
using launching::menuShown;
using launching::save;
using launching::Script;
using launching::shell;
using launching::Step;
using launching::tapOn;
using launching::waitFrames;

namespace {

using td::menu2::upgrades::UpgradePanel;
using td::menu2::upgrades::Upgrades;

// The pointer is borrowed from the menu, so the steps pass this lookup to tapOn inside a lambda
// instead of keeping a button across steps; the menu after the battle is a new one. Null means the
// menu is not on stage. The index is not range checked.
platform::DisplayObject* menuButton(std::uint32_t index) {
    auto s = shell();
    return s && s->isOnStage() ? s->getButtons()[index].get() : nullptr;
}

// The k-th node of tower tree 0, the gun tower's. It is null until both the upgrades page and that
// tree are on stage, so it only finds a node after the upgrades button of the menu has been
// tapped. k must be below the number of buttons in the tree.
platform::DisplayObject* gunNode(std::size_t k) {
    if (!Upgrades::hasInstance() || !Upgrades::getInstance()->isOnStage()) return nullptr;
    auto tree = Upgrades::getInstance()->getTowerPage()->treeOf(0);
    return tree && tree->isOnStage() ? tree->getButtons()[k].get() : nullptr;
}

// hasInstance is asked before getInstance, so a lookup made while there is no panel yet gives
// null. Callers pass UNDO_INDEX or RESET_INDEX.
platform::DisplayObject* panelButton(std::uint32_t index) {
    if (!UpgradePanel::hasInstance() || !UpgradePanel::getInstance()->isOnStage()) return nullptr;
    return UpgradePanel::getInstance()->getButtons()[index].get();
}

std::uint32_t rubies() {
    return td::RubyManager::getInstance().getRubies();
}

// Upgrade 0 in the profile is what a purchase on gunNode(0) must set, and what undo and reset must
// clear again.
bool hasGunUpgrade() {
    return td::profile::ProfileHandler::getInstance().hasUpgrade(0);
}

}  // namespace

// Adds nothing to RealGame; it only groups the two tests under one suite name.
class UpgradesRoad : public launching::RealGame {};

TEST_F(UpgradesRoad, BuyUndoABattleWithTheUpgradeThenResetTheTree) {
    launch(launching::inTheFirstBattle(), "upgrades-first.png");  // the first launch plays level 1 at once

    // The steps capture these locals by reference and fill them while the second launch runs, so
    // they must be declared before the script and are checked only after that launch returns.
    std::uint32_t start = 0;
    std::vector<std::uint32_t> balances;
    std::vector<bool> owned;
    double baseDamage = 0, battleDamage = 0, menuDamage = 0;
    // Starts as true so that the EXPECT_FALSE at the end fails if the step that reads the button
    // never runs.
    bool undoAfterBattle = true;
    std::vector<Step> steps;
    steps.push_back(menuShown);
    // The rubies are added before the balance is read, so start already includes the 100 and every
    // later balance can be compared with it directly.
    steps.push_back([&] {
        td::RubyManager::getInstance().increase(100, "test", "test", false);
        start = rubies();
        // Read before any purchase, from the tower's own shot. The later readings use getRealShot,
        // where the bought upgrade shows, so the two can be compared.
        baseDamage = td::parser::ConfigParser::getInstance()
                         .getRealTowerTempate(0)
                         ->getTower()
                         ->getShot(0)
                         ->getDamage();
        return true;
    });
    append(steps, tapOn([] { return menuButton(td::menu2::Menu2::UPGRADES_BUTTON_INDEX); }));
    // A factory: each call makes a new step that records the balance and the ownership together,
    // so entry i of both vectors describes the same moment. It is used four times: after the
    // purchase, the undo, the second purchase and the reset.
    auto note = [&] {
        return [&] {
            balances.push_back(rubies());
            owned.push_back(hasGunUpgrade());
            return true;
        };
    };
    // Two taps on the gun tower's first upgrade buy it.
    append(steps, tapOn([] { return gunNode(0); }));
    append(steps, tapOn([] { return gunNode(0); }));
    steps.push_back(note());
    // Undo must give back the full price and take the upgrade away, which is the second entry of
    // both vectors.
    append(steps, tapOn([] { return panelButton(UpgradePanel::UNDO_INDEX); }));
    steps.push_back(note());
    // Bought again, because the battle that follows needs the upgrade to be owned.
    append(steps, tapOn([] { return gunNode(0); }));
    append(steps, tapOn([] { return gunNode(0); }));
    steps.push_back(note());
    // The next battle's gun towers hit 10 % harder.
    steps.push_back([] {
        auto s = shell();
        auto level = s->getCampaign()->getLocations()[0]->getTemplate()->getLevels()[0];
        // The mode is selected before the start event is sent. The battle is started through the
        // dispatcher, not with taps on the map.
        level->selectMode(0);
        td::menu2::campaign::LevelEvent event(td::menu2::campaign::LevelEvent::START_GAME, 0, level);
        td::game::TowerDispatcher::getInstance()->dispatchEvent(event);
        return true;
    });
    // The battle object itself is not needed: the callback reads the damage of tower template 0,
    // the one whose base damage was noted in the menu, while the battle is up.
    steps.push_back(intoTheBattle([&](td::game::ui::Single&) {
        battleDamage =
            td::parser::ConfigParser::getInstance().getRealTowerTempate(0)->getRealShot(0)->getDamage();
    }));
    steps.push_back(waitFrames(10));
    steps.push_back([] {
        // The end event carries the location and level of the running game, so it has to be built
        // while getGame still returns one.
        auto game = Main::getInstance()->getGame();
        td::menu2::campaign::LevelEvent end(td::menu2::campaign::LevelEvent::END_GAME, game->getLocId(),
                                            game->getLevel(), false);
        td::game::TowerDispatcher::getInstance()->dispatchEvent(end);
        return true;
    });
    // Holds the script until the battle is gone and the menu is shown; the taps that follow need
    // both.
    steps.push_back([] { return !Main::getInstance()->getGame() && menuShown(); });
    steps.push_back(waitFrames(60));  // the menu fades in
    append(steps, tapOn([] { return menuButton(td::menu2::Menu2::UPGRADES_BUTTON_INDEX); }));
    steps.push_back([&] {
        // A new menu: the purchase before the battle can no longer be undone, only reset.
        menuDamage =
            td::parser::ConfigParser::getInstance().getRealTowerTempate(0)->getRealShot(0)->getDamage();
        undoAfterBattle = UpgradePanel::getInstance()->getButtons()[UpgradePanel::UNDO_INDEX]->isEnabled();
        return true;
    });
    // The damage and the state of the undo button are read before this tap, since the reset takes
    // the upgrade away.
    append(steps, tapOn([] { return panelButton(UpgradePanel::RESET_INDEX); }));
    steps.push_back(note());
    steps.push_back([] {
        save("upgrades-after-reset.png");
        return true;
    });
    // The script takes over the steps and outlives the launch, so finished and reached can still
    // be asked afterwards.
    Script script(std::move(steps));
    launch(3000, "upgrades-road.png", [&] {
        td::GlobalProfile::getInstance().setObject("acceptLicense", true);
        script.attach();
    });
    // If the script stalls, the vectors stay short and the expectations below fail as well; the
    // step number tells where to look first.
    EXPECT_TRUE(script.finished()) << "stopped at step " << script.reached();
    // The upgrade costs 20. From a start of 120 the balances would be 100, 120, 100, 120.
    EXPECT_EQ(balances, (std::vector<std::uint32_t>{start - 20, start, start - 20, start}));
    EXPECT_EQ(owned, (std::vector<bool>{true, false, true, false}));
    // A base damage of 10 must become 11. The comparison has a tolerance because 1.1 has no exact
    // double.
    EXPECT_NEAR(battleDamage, baseDamage * 1.1, 1e-9);
    EXPECT_NEAR(menuDamage, baseDamage * 1.1, 1e-9);
    EXPECT_FALSE(undoAfterBattle);
}

TEST_F(UpgradesRoad, EveryTabOfTheEncyclopediaUpgradesAndAchievementsInFourLanguages) {
    launch(launching::inTheFirstBattle(), "tabs-first.png");

    // Faults are collected here instead of ending the run, so one launch reports every caption
    // that is too small in every language.
    std::vector<std::string> problems;
    std::vector<Step> steps;
    steps.push_back(menuShown);
    steps.push_back([] {
        // Some progress to show: enemies met, spells used, objects destroyed, upgrades owned.
        auto& profile = td::profile::ProfileHandler::getInstance();
        // Enemy 21 and object 31 have to be among these ids, because the enemies and weapons tabs
        // select them further down.
        for (std::uint32_t id : {1u, 2u, 3u, 21u, 22u}) profile.getProfile().setMob(id);
        for (std::uint32_t id : {3u, 30u, 31u, 32u, 41u, 53u}) profile.setObject(id);
        for (std::uint32_t id : {0u, 1u, 160u}) profile.setUpgrade(id);
        profile.setAchiev(0, 1);
        // The menu is refreshed after the profile is changed, so that its pages take up the new
        // progress.
        shell()->refresh();
        return true;
    });
    // The steps hold copies of this lambda, but the captured reference makes them all write to the
    // one list. The argument names the page, tab and language at fault.
    auto check = [&problems](const std::string& where) {
        // Every caption of the tab strip and the panels at a readable size.
        auto s = shell();
        // A tab caption may shrink to half of 21 at the least: 10.5 passes, 10 is reported.
        auto pageTabs = [&](const td::menu2::TabPage& page) {
            for (const auto& tab : page.getTabs())
                if (tab->getCaption(false)->renderedFontSize() < 21 * 0.5f)
                    problems.push_back(where + ": the tab \"" + tab->getCaption(false)->text() +
                                       "\" shrinks too far");
        };
        // Both strips are measured on every call, whichever page is open, so one bad caption can
        // appear under several places in the report.
        pageTabs(*s->getUpgrades());
        pageTabs(*s->getWiki());
        // The panel is skipped as long as there is none. Its captions have a lower bound of 8,
        // half of 16.
        if (UpgradePanel::hasInstance())
            for (const auto& b : UpgradePanel::getInstance()->getButtons())
                if (b->getCaption()->renderedFontSize() < 16 * 0.5f)
                    problems.push_back(where + ": the button \"" + b->getCaption()->text() +
                                       "\" shrinks too far");
    };
    // The order must match the tab numbers in the branches below, since these names go into the
    // messages and the picture names. Being static, the arrays can be used in the lambdas without
    // a capture.
    static const char* const wikiTabs[] = {"towers", "enemies", "weapons", "objects"};
    static const char* const upTabs[] = {"towers", "weapons", "base"};
    // The loops only queue steps, which run later inside launch, so the language and the tab
    // number are captured by value.
    for (const std::string lang : {"en", "th", "de", "vi"}) {
        steps.push_back([lang] {
            td::LangManager::getInstance()->changeLang(lang);
            shell()->selectWiki();
            return true;
        });
        for (std::uint32_t tab = 0; tab < 4; ++tab) {
            steps.push_back([tab] {
                auto wiki = shell()->getWiki();
                if (tab == 0) wiki->selectTowers();
                if (tab == 1) {
                    wiki->selectMobs();
                    wiki->getMobs()->select(21);
                }
                if (tab == 2) {
                    wiki->selectSpells();
                    wiki->getSpells()->select(31);
                }
                if (tab == 3) wiki->selectObjects();
                return true;
            });
            // A few frames pass between the switch and the check, so the captions are measured and
            // saved after the new tab has had time to be drawn.
            steps.push_back(waitFrames(3));
            steps.push_back([lang, tab, check] {
                check("wiki " + std::string(wikiTabs[tab]) + " " + lang);
                save("wiki-" + std::string(wikiTabs[tab]) + "-" + lang + ".png");
                return true;
            });
        }
        steps.push_back([] {
            shell()->selectUpgrades();
            return true;
        });
        for (std::uint32_t tab = 0; tab < 3; ++tab) {
            steps.push_back([tab] {
                auto up = shell()->getUpgrades();
                if (tab == 0) up->selectTowers();
                if (tab == 1) up->selectSpells();
                if (tab == 2) up->selectBase();
                return true;
            });
            steps.push_back(waitFrames(3));
            steps.push_back([lang, tab, check] {
                check("upgrades " + std::string(upTabs[tab]) + " " + lang);
                save("upgrades-" + std::string(upTabs[tab]) + "-" + lang + ".png");
                return true;
            });
        }
        steps.push_back([] {
            shell()->selectAchivs();
            return true;
        });
        steps.push_back(waitFrames(3));
        // This page is only saved for looking at; no caption size is checked here.
        steps.push_back([lang] {
            save("achievements-" + lang + ".png");
            return true;
        });
        // The pointer to the upgrades page, over the map, after the first level.
        steps.push_back([] {
            td::profile::ProfileHandler::getInstance().setLevelStars(0, 0, 3);
            shell()->refresh();
            shell()->selectMap();
            return true;
        });
        steps.push_back(waitFrames(3));
        steps.push_back([lang, &problems] {
            // It is not enough that the pointer exists: its parent must be the menu itself,
            // otherwise it is not shown there.
            auto tutorial = shell()->getUpgradeTutorial();
            if (!tutorial || tutorial->parent() != shell().get())
                problems.push_back(lang + ": no pointer on the map");
            save("tutorial-" + lang + ".png");
            return true;
        });
    }
    Script script(std::move(steps));
    launch(3000, "tabs.png", [&] {
        td::GlobalProfile::getInstance().setObject("acceptLicense", true);
        script.attach();
    });
    EXPECT_TRUE(script.finished()) << "stopped at step " << script.reached();
    // Each fault becomes a failure of its own, so the report lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p;
}
