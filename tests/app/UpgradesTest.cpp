// The upgrades page on the real game data, without pictures: which nodes may be bought, the
// two taps that buy one, buying, undoing and resetting with the ruby balance and the labels
// the wallet reports, the branch towers that upgrades open on the upgrades and encyclopedia
// pages, trees the config does not fit, and the pointer that leads to the page.

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "platform/anim/Timers.h"
#include "platform/display/Image.h"
#include "platform/log/Log.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/text/TextField.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/shop/NeedDialog.h"
#include "td/menu2/upgrades/Base.h"
#include "td/menu2/upgrades/ControlButton.h"
#include "td/menu2/upgrades/GunUps.h"
#include "td/menu2/upgrades/Spells.h"
#include "td/menu2/upgrades/SupplyUps.h"
#include "td/menu2/upgrades/Towers.h"
#include "td/menu2/upgrades/Type2Ups.h"
#include "td/menu2/upgrades/UpgradeButton.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/upgrades/UpgradeTutorial.h"
#include "td/menu2/upgrades/UpgradeUtils.h"
#include "td/menu2/upgrades/Upgrades.h"
#include "td/menu2/wiki/TowerButton.h"
#include "td/menu2/wiki/Towers.h"
#include "td/menu2/wiki/Wiki.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/UpgradeTemplate.h"

using td::menu2::upgrades::UpgradeButton;
using td::menu2::upgrades::UpgradePage;
using td::menu2::upgrades::UpgradePanel;
using td::menu2::upgrades::Upgrades;

namespace {

class UpgradesTest : public AppFixture {
protected:
    UpgradesTest() {
        platform::Device::instance().setMonotonicClock([this] { return now; });
        // The effective templates read the owned upgrades, as after the game's start-up.
        td::profile::ProfileHandler::connectConfig();
    }

    td::profile::ProfileHandler& profile() { return td::profile::ProfileHandler::getInstance(); }
    void setRubies(std::uint32_t n) {
        profile().setRubies(n);
        td::RubyManager::getInstance().init();
    }
    std::uint32_t rubies() { return td::RubyManager::getInstance().getRubies(); }
    // Both pages as the menu makes them, the upgrades page on the stage.
    std::shared_ptr<Upgrades> open() {
        wiki = td::menu2::wiki::Wiki::getInstance();
        auto page = Upgrades::getInstance();
        stage->addChild(page);
        page->init();
        return page;
    }
    std::shared_ptr<UpgradePage> tree(std::uint32_t id) {
        return Upgrades::getInstance()->getTowerPage()->treeOf(id);
    }
    std::shared_ptr<UpgradeButton> node(std::uint32_t tower, std::size_t k) {
        return tree(tower)->getButtons()[k];
    }
    // Two taps on a node, as the player makes them.
    void buy(std::uint32_t tower, std::size_t k) {
        node(tower, k)->select();
        node(tower, k)->select();
    }
    void wait(std::int64_t ms) {
        now += ms;
        platform::Timers::instance().poll();
    }
    // The item labels of the wallet's reports, in order.
    std::vector<std::string> rubyLabels() const {
        std::vector<std::string> out;
        for (const auto& e : fakes.analytics->events) {
            if (e.name != "spend_virtual_currency" && e.name != "earn_virtual_currency") continue;
            for (const auto& [k, v] : e.params)
                if (k == "item_name") out.push_back(std::get<std::string>(v));
        }
        return out;
    }
    std::size_t count(const std::string& event) const {
        const auto names = fakes.analytics->names();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), event));
    }

    std::int64_t now = 1000;
    std::shared_ptr<td::menu2::wiki::Wiki> wiki;
};

// --- which nodes may be bought --------------------------------------------------------------

TEST_F(UpgradesTest, NodeStatesFollowTheTreesRulesAndNeverTheRubies) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<UpgradePage>()> make;
        std::vector<std::uint32_t> owned;
        std::uint32_t id;
        std::uint32_t state;
    };
    const auto gun = [] { return std::make_shared<td::menu2::upgrades::GunUps>(); };
    const auto supply = [] { return std::make_shared<td::menu2::upgrades::SupplyUps>(); };
    const auto cannon = [] {
        return std::make_shared<td::menu2::upgrades::Type2Ups>(4, td::parser::ConfigParser::TOWER_TYPE);
    };
    const auto rock = [] {
        return std::make_shared<td::menu2::upgrades::Type2Ups>(32, td::parser::ConfigParser::SPELL_TYPE, 160);
    };
    const std::vector<Case> cases = {
        {"the root is always available", gun, {}, 0, UpgradeButton::AVAILABLE},
        {"a branch waits for the root", gun, {}, 1, UpgradeButton::NOT_AVAILABLE},
        {"the root opens both branches", gun, {0}, 2, UpgradeButton::AVAILABLE},
        {"position 5 waits for 3 or 4", gun, {0, 1, 2}, 5, UpgradeButton::NOT_AVAILABLE},
        {"position 5 opens with 3", gun, {0, 1, 3}, 5, UpgradeButton::AVAILABLE},
        {"position 5 opens with 4", gun, {0, 2, 4}, 5, UpgradeButton::AVAILABLE},
        {"the last fork waits for 5", gun, {0, 1, 3}, 7, UpgradeButton::NOT_AVAILABLE},
        {"an owned node is owned", gun, {0, 1}, 1, UpgradeButton::ACTIVE},
        {"owned without its prerequisite", gun, {6}, 6, UpgradeButton::ACTIVE},
        {"the supply fork into three", supply, {30, 31}, 34, UpgradeButton::AVAILABLE},
        {"a supply chain waits for its head", supply, {30, 31, 32}, 36, UpgradeButton::NOT_AVAILABLE},
        {"a supply chain", supply, {30, 31, 33}, 36, UpgradeButton::AVAILABLE},
        {"b + 1 opens b + 3", cannon, {40, 41}, 43, UpgradeButton::AVAILABLE},
        {"but not b + 4", cannon, {40, 41}, 44, UpgradeButton::NOT_AVAILABLE},
        {"the lower chain", rock, {160, 162, 164}, 166, UpgradeButton::AVAILABLE},
    };
    for (const std::uint32_t balance : {0u, 100000u}) {
        setRubies(balance);
        for (const auto& c : cases) {
            for (std::uint32_t id = 0; id < 200; ++id) profile().removeUpgrade(id);
            for (std::uint32_t id : c.owned) profile().setUpgrade(id);
            auto page = c.make();
            page->init();
            std::uint32_t state = 99;
            for (const auto& b : page->getButtons())
                if (b->getId() == c.id) state = b->getState();
            EXPECT_EQ(state, c.state) << c.what << " (rubies " << balance << ")";
            page->destroy();
        }
    }
}

TEST_F(UpgradesTest, ANodeLooksItsState) {
    profile().setUpgrade(0);
    td::menu2::upgrades::GunUps page;
    page.init();
    EXPECT_FALSE(page.getButtons()[0]->isPriceShown());  // owned: no price
    EXPECT_TRUE(page.getButtons()[1]->isPriceShown());
    EXPECT_FALSE(page.getButtons()[1]->isGrey());
    EXPECT_TRUE(page.getButtons()[3]->isGrey());  // waits for 1
    EXPECT_EQ(page.getButtons().size(), 8u);
    EXPECT_EQ(page.getTitle(), td::menu2::upgrades::UpgradeUtils::getPageStr(0));
    page.destroy();
}

// --- two taps buy ----------------------------------------------------------------------------

TEST_F(UpgradesTest, OnlyTheNodesOwnSecondTapWithinASecondBuysIt) {
    setRubies(1000);
    auto page = open();
    // The page opens on the gun tower's tree with its first upgrade shown and nothing armed.
    EXPECT_EQ(UpgradePanel::getInstance()->getTemplate()->getId(), 0u);
    EXPECT_FALSE(node(0, 0)->isArmed());
    // Two taps more than a second apart show and arm the node twice and buy nothing.
    node(0, 0)->select();
    EXPECT_TRUE(node(0, 0)->isArmed());
    wait(1000);
    EXPECT_FALSE(node(0, 0)->isArmed());
    node(0, 0)->select();
    EXPECT_EQ(rubies(), 1000u);
    // A tap on another node disarms the first.
    node(0, 1)->select();
    node(0, 0)->select();
    EXPECT_EQ(rubies(), 1000u);
    // The tree's tile tapped again, or the tab left and shown again, never buys the armed
    // first node: only its own second tap does.
    auto towers = page->getTowerPage();
    towers->select(0);
    EXPECT_EQ(rubies(), 1000u);
    node(0, 0)->select();
    page->selectBase();
    page->selectTowers();
    EXPECT_EQ(rubies(), 1000u);
    EXPECT_FALSE(profile().hasUpgrade(0));
    node(0, 0)->select();
    node(0, 0)->select();
    EXPECT_TRUE(profile().hasUpgrade(0));
    EXPECT_EQ(rubies(), 980u);
    // Owned and not available nodes are shown and never bought.
    node(0, 3)->select();
    node(0, 3)->select();
    EXPECT_FALSE(profile().hasUpgrade(3));
    EXPECT_EQ(UpgradePanel::getInstance()->getTemplate()->getId(), 3u);
    EXPECT_FALSE(UpgradePanel::getInstance()->getButtons()[UpgradePanel::BUY_INDEX]->isEnabled());
}

// The panel told from outside which upgrade to show (as the screenshot walk does) has the tree
// highlight that node, not the one it showed before.
TEST_F(UpgradesTest, TheTreeHighlightsTheUpgradeThePanelShows) {
    open();
    auto panel = UpgradePanel::getInstance();
    EXPECT_TRUE(node(0, 0)->isOn());
    const auto& list = *td::parser::ConfigParser::getInstance().getUpgrades(0, 0);
    panel->init(list[3], UpgradeButton::ACTIVE, 0, 0);
    for (std::size_t k = 0; k < list.size(); ++k) EXPECT_EQ(node(0, k)->isOn(), k == 3) << k;
    // A tap on a node still moves the highlight with it.
    node(0, 5)->select();
    EXPECT_TRUE(node(0, 5)->isOn());
    EXPECT_FALSE(node(0, 3)->isOn());
    EXPECT_EQ(panel->getTemplate()->getId(), list[5]->getId());
}

// --- buying, undoing, resetting ---------------------------------------------------------------

TEST_F(UpgradesTest, BuyUndoAndResetMoveTheRightRubiesUnderTheTreesLabels) {
    setRubies(100);
    open();
    auto panel = UpgradePanel::getInstance();
    auto& gun = *td::parser::ConfigParser::getInstance().getRealTowerTempate(0);
    const double damage = gun.getRealShot(0)->getDamage();
    buy(0, 0);  // 20 rubies, +10 % damage
    EXPECT_EQ(rubies(), 80u);
    EXPECT_EQ(node(0, 0)->getState(), UpgradeButton::ACTIVE);
    EXPECT_EQ(node(0, 1)->getState(), UpgradeButton::AVAILABLE);
    EXPECT_DOUBLE_EQ(gun.getRealShot(0)->getDamage(), damage * 1.1);
    EXPECT_TRUE(panel->getButtons()[UpgradePanel::UNDO_INDEX]->isEnabled());
    EXPECT_TRUE(panel->getButtons()[UpgradePanel::RESET_INDEX]->isEnabled());
    // Undo refunds the full price; the node is available again and Undo off until the next buy.
    panel->undo();
    EXPECT_EQ(rubies(), 100u);
    EXPECT_FALSE(profile().hasUpgrade(0));
    EXPECT_EQ(node(0, 0)->getState(), UpgradeButton::AVAILABLE);
    EXPECT_FALSE(panel->getButtons()[UpgradePanel::UNDO_INDEX]->isEnabled());
    EXPECT_DOUBLE_EQ(gun.getRealShot(0)->getDamage(), damage);
    // Two purchases, then Reset refunds both whichever node is shown.
    buy(0, 0);
    buy(0, 1);  // 40
    EXPECT_EQ(rubies(), 40u);
    node(0, 7)->select();
    EXPECT_TRUE(panel->getButtons()[UpgradePanel::RESET_INDEX]->isEnabled());
    panel->reset();
    EXPECT_EQ(rubies(), 100u);
    EXPECT_FALSE(profile().hasUpgrade(0));
    EXPECT_FALSE(profile().hasUpgrade(1));
    EXPECT_EQ(node(0, 0)->getState(), UpgradeButton::AVAILABLE);
    EXPECT_FALSE(panel->getButtons()[UpgradePanel::RESET_INDEX]->isEnabled());
    EXPECT_EQ(rubyLabels(), (std::vector<std::string>{"buy_upgrade_0", "undo_upgrade_0", "buy_upgrade_0",
                                                      "buy_upgrade_0", "reset_upgrades_0"}));
    EXPECT_EQ(count("buy_upgrade"), 3u);
    EXPECT_EQ(count("reset_upgrade"), 1u);
    // The labels carry the tree's object: the domes' tree is charged as 8.
    Upgrades::getInstance()->selectBase();
    Upgrades::getInstance()->getBasePage()->select(8);
    Upgrades::getInstance()->getBasePage()->treeOf(8)->getButtons()[0]->select();
    Upgrades::getInstance()->getBasePage()->treeOf(8)->getButtons()[0]->select();
    EXPECT_EQ(rubyLabels().back(), "buy_upgrade_8");
}

TEST_F(UpgradesTest, AnExactBalanceBuysAndAShortOneLeadsToTheShop) {
    open();
    setRubies(19);
    buy(0, 0);
    EXPECT_FALSE(profile().hasUpgrade(0));
    EXPECT_EQ(rubies(), 19u);
    EXPECT_FALSE(node(0, 0)->isArmed());
    EXPECT_TRUE(UpgradePanel::getInstance()->getButtons()[UpgradePanel::BUY_INDEX]->isEnabled());
    bool shortfall = false;
    // The shortfall window goes over what holds the page.
    for (int i = 0; i < stage->numChildren(); ++i)
        if (dynamic_cast<td::menu2::shop::NeedDialog*>(stage->getChildAt(i).get())) shortfall = true;
    EXPECT_TRUE(shortfall);
    setRubies(20);
    buy(0, 0);
    EXPECT_TRUE(profile().hasUpgrade(0));
    EXPECT_EQ(rubies(), 0u);
}

TEST_F(UpgradesTest, UndoNeverPaysTwiceAndEndsWithTheTreeOrTheMenuPage) {
    setRubies(200);
    auto page = open();
    auto panel = UpgradePanel::getInstance();
    buy(0, 0);
    // Another node of the same tree keeps the undo step ...
    node(0, 2)->select();
    EXPECT_TRUE(panel->getLastUpgrade());
    // ... a tile, even the same tree's, drops it.
    page->getTowerPage()->select(0);
    EXPECT_FALSE(panel->getLastUpgrade());
    panel->undo();
    EXPECT_EQ(rubies(), 180u);
    // The progress erased under the open menu: the refresh forgets the step, and an undo of an
    // upgrade that is no longer held refunds nothing.
    buy(0, 1);
    EXPECT_EQ(rubies(), 140u);
    profile().erase();
    td::RubyManager::getInstance().init();
    const std::uint32_t kept = rubies();
    EXPECT_EQ(kept, 200u);
    EXPECT_TRUE(panel->getLastUpgrade());  // nothing told the panel yet
    panel->undo();
    EXPECT_EQ(rubies(), kept);
    buy(0, 0);
    page->init();  // the shell's refresh
    EXPECT_FALSE(panel->getLastUpgrade());
}

TEST_F(UpgradesTest, ABranchUpgradeOpensItsTowerOnBothPagesAndUndoClosesIt) {
    setRubies(1000);
    auto page = open();
    auto upgradesTile = page->getTowerPage()->getTiles()[4];
    auto wikiTile = wiki->getTowers()->tileOf(4);
    EXPECT_FALSE(upgradesTile->isOpened());
    EXPECT_FALSE(wikiTile->isOpened());
    for (std::size_t k : {0u, 1u, 3u, 5u}) buy(0, k);
    buy(0, 6);  // opens tower 4
    EXPECT_TRUE(profile().hasObject(4));
    EXPECT_TRUE(upgradesTile->isOpened());
    EXPECT_TRUE(wikiTile->isOpened());
    // The cannon's own tree: its tile stays open while one of its upgrades is owned.
    page->getTowerPage()->select(4);
    auto cannon = tree(4);
    cannon->getButtons()[0]->select();
    cannon->getButtons()[0]->select();
    EXPECT_TRUE(profile().hasUpgrade(40));
    page->getTowerPage()->select(0);
    node(0, 6)->select();
    // Undo is gone (a tile was tapped); buy and undo the branch again from a clean tree.
    profile().removeUpgrade(6);
    profile().removeObject(4);
    page->updatePages();
    buy(0, 6);
    UpgradePanel::getInstance()->undo();
    EXPECT_FALSE(profile().hasObject(4));
    EXPECT_TRUE(upgradesTile->isOpened());  // the cannon's own upgrade still holds it open
    // Resetting the cannon's tree locks its tile and sends the tab back to tower 0.
    page->getTowerPage()->select(4);
    UpgradePanel::getInstance()->reset();
    EXPECT_FALSE(upgradesTile->isOpened());
    EXPECT_FALSE(wikiTile->isOpened());
    EXPECT_EQ(page->getTowerPage()->getSelectedId(), 0u);
}

TEST_F(UpgradesTest, TheWeaponsTabWaitsForTheRock) {
    auto page = open();
    page->selectSpells();
    auto spells = page->getSpellPage();
    EXPECT_FALSE(UpgradePanel::getInstance()->parent());
    EXPECT_FALSE(spells->getPageTitle()->parent());
    for (const auto& tile : spells->getTiles()) EXPECT_FALSE(tile->isOpened());
    profile().setObject(31);
    page->selectBase();
    page->selectSpells();
    EXPECT_FALSE(UpgradePanel::getInstance()->parent());  // the mine field is not the rock
    spells->getTiles()[1]->click();
    EXPECT_EQ(UpgradePanel::getInstance()->parent(), page.get());
    EXPECT_EQ(UpgradePanel::getInstance()->getTowerId(), 31u);
}

// --- trees the config does not fit -------------------------------------------------------------

TEST_F(UpgradesTest, ATreeTheConfigDoesNotFitIsRefusedAndLeftEmpty) {
    platform::log::Capture capture;
    // The supply tower's list laid into the nine places of a two-chain tree: one too few, and
    // not of the ids the rules name.
    auto wrong = std::make_shared<td::menu2::upgrades::Type2Ups>(3, td::parser::ConfigParser::TOWER_TYPE);
    EXPECT_TRUE(wrong->getButtons().empty());
    EXPECT_TRUE(wrong->getUpgrades().empty());
    wrong->init();
    wrong->select();
    EXPECT_TRUE(capture.contains("upgrades", "upgrade tree of object 3"));
    auto shifted =
        std::make_shared<td::menu2::upgrades::Type2Ups>(4, td::parser::ConfigParser::TOWER_TYPE, 50);
    EXPECT_TRUE(shifted->getButtons().empty());
}

// --- the pointer to the page -------------------------------------------------------------------

TEST_F(UpgradesTest, ThePointerIsSetInItsPlaceEveryTime) {
    auto tutorial = td::menu2::upgrades::UpgradeTutorial::getInstance();
    EXPECT_FALSE(tutorial->touchable());
    const float x = tutorial->getArrow()->x();
    const float y = tutorial->getText()->y();
    tutorial->setX(-40.f);
    tutorial->placeUI();
    tutorial->setX(-40.f);
    tutorial->placeUI();
    EXPECT_EQ(tutorial->x(), 0.f);
    EXPECT_EQ(tutorial->getArrow()->x(), x);
    EXPECT_EQ(tutorial->getText()->y(), y);
    EXPECT_EQ(tutorial->getArrow()->y(), 836.f);
}

TEST_F(UpgradesTest, TheMenuShowsThePointerAfterTheFirstLevelUntilTheUpgradesButton) {
    td::GlobalProfile::getInstance().setObject("acceptLicense", true);
    profile().setLevelStars(0, 0, 3);
    Main::Hooks h;
    h.isSecond = [] { return true; };
    h.makeMenu = [] { return std::make_shared<td::menu::Menu>(); };
    auto main = std::make_shared<Main>(h);
    stage->addChild(main);
    frames();
    auto shell = main->getMenu()->getMenu2();
    auto tutorial = td::menu2::upgrades::UpgradeTutorial::getInstance();
    EXPECT_EQ(tutorial->parent(), shell.get());
    const float x = tutorial->x();
    shell->placeUI();
    shell->placeUI();
    EXPECT_EQ(tutorial->x(), x);  // laid out again, not moved again
    shell->selectUpgrades();
    EXPECT_FALSE(tutorial->parent());
    shell->selectMap();
    EXPECT_FALSE(tutorial->parent());
    shell->refresh();
    shell->selectWiki();
    EXPECT_EQ(tutorial->parent(), shell.get());
    // Going to the upgrades page drops the panel's undo step like every page switch.
    shell->selectUpgrades();
    td::menu2::upgrades::UpgradePanel::getInstance()->init(
        td::parser::ConfigParser::getInstance().getUpgrades(0, 0)->front(), UpgradeButton::AVAILABLE, 0, 0);
    EXPECT_EQ(shell->getUpgrades(), Upgrades::getInstance());
    EXPECT_EQ(shell->getWiki(), td::menu2::wiki::Wiki::getInstance());
}

}  // namespace
