// The encyclopedia and the achievements page on the real game data, without pictures: tiles
// open or locked by the profile, the tabs' selections, the description panel's figures, and
// the achievement tiles' bars.

#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "platform/text/TextField.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PagedList.h"
#include "td/menu2/achievs/Achiev.h"
#include "td/menu2/achievs/Achievements.h"
#include "td/menu2/wiki/Mobs.h"
#include "td/menu2/wiki/Objects.h"
#include "td/menu2/wiki/Spells.h"
#include "td/menu2/wiki/TowerButton.h"
#include "td/menu2/wiki/Towers.h"
#include "td/menu2/wiki/Wiki.h"
#include "td/menu2/wiki/WikiDescription.h"
#include "td/parser/AchievTemplate.h"
#include "td/profile/Profile.h"

using td::menu2::wiki::Wiki;
using td::menu2::wiki::WikiDescription;

namespace {

// The wiki, its description panel and the profile are all reached through getInstance(), so a test
// can change the profile or click a tile and then read the effect from the panel without passing
// objects around.
class WikiTest : public AppFixture {
protected:
    td::profile::ProfileHandler& profile() { return td::profile::ProfileHandler::getInstance(); }
    // The page goes on the stage before init(), the call that reads the profile into the tiles.
    // Calling init() again on the open page refreshes them.
    std::shared_ptr<Wiki> open() {
        auto wiki = Wiki::getInstance();
        stage->addChild(wiki);
        wiki->init();
        return wiki;
    }
    // Ids come out in the page's tile order, unsorted, so comparing with a list also checks the
    // order: the spells are expected as 9, 95, 8.
    static std::vector<std::uint32_t> openTiles(const td::menu2::wiki::WikiMenuPage& page) {
        std::vector<std::uint32_t> out;
        for (const auto& t : page.getTiles())
            if (t->isOpened()) out.push_back(t->getId());
        return out;
    }
    WikiDescription& panel() { return *WikiDescription::getInstance(); }
};

TEST_F(WikiTest, TilesOfAFreshAndOfAFinishedProfile) {
    auto wiki = open();
    EXPECT_EQ(openTiles(*wiki->getTowers()), (std::vector<std::uint32_t>{0, 1, 2, 96}));
    EXPECT_EQ(openTiles(*wiki->getSpells()), (std::vector<std::uint32_t>{9, 95, 8}));
    EXPECT_TRUE(openTiles(*wiki->getMobs()).empty());
    EXPECT_TRUE(openTiles(*wiki->getObjects()).empty());
    // Opened elsewhere, the tiles follow at the next init only.
    for (std::uint32_t id :
         {3u, 4u, 5u, 6u, 7u, 30u, 31u, 32u, 41u, 42u, 43u, 44u, 45u, 49u, 50u, 51u, 52u, 53u})
        profile().setObject(id);
    // Marking the ids taken from the tiles themselves, rather than a written list, opens the whole
    // enemy page whatever ids the data uses.
    for (const auto& t : wiki->getMobs()->getTiles()) profile().getProfile().setMob(t->getId());
    // Ids 3 to 7 are already set in the profile here, yet the count is still the 4 tiles of the
    // fresh profile, because a tile keeps the state of its last init().
    EXPECT_EQ(openTiles(*wiki->getTowers()).size(), 4u);
    wiki->init();
    for (auto* page :
         std::vector<td::menu2::wiki::WikiMenuPage*>{wiki->getTowers().get(), wiki->getMobs().get(),
                                                     wiki->getSpells().get(), wiki->getObjects().get()})
        EXPECT_EQ(openTiles(*page).size(), page->getTiles().size());
    // The fixed counts guard the comparison above, which would also hold for an empty page (0 open
    // of 0 tiles).
    EXPECT_EQ(wiki->getMobs()->getTiles().size(), 23u);
    EXPECT_EQ(wiki->getObjects()->getTiles().size(), 10u);
}

TEST_F(WikiTest, ATowerTileOpensWithAnyUpgradeOfItsTree) {
    auto tile = td::menu2::wiki::TowerButton::create(5, [](std::uint32_t) {});
    EXPECT_FALSE(tile->isOpened());
    // Only upgrade 53 is set, not object 5, so the tile can open only by way of its upgrades. The
    // init() that follows is what makes it look at the profile again.
    profile().setUpgrade(53);
    tile->init();
    EXPECT_TRUE(tile->isOpened());
    // A closed tile only plays the tap sound.
    std::uint32_t picked = 99;
    // The callback would overwrite picked with 6, so the 99 set beforehand still being there
    // proves that it never ran.
    auto closed = td::menu2::wiki::TowerButton::create(6, [&](std::uint32_t id) { picked = id; });
    closed->click();
    EXPECT_EQ(picked, 99u);
}

TEST_F(WikiTest, TheTabsKeepTheirSelectionUntilThePageIsEnteredAgain) {
    auto wiki = open();
    EXPECT_EQ(wiki->getSelectedIndex(), Wiki::TOWERS_INDEX);
    EXPECT_EQ(panel().getType(), WikiDescription::TOWER);
    EXPECT_EQ(panel().getId(), 0u);
    // Tower 0 at its third level, then tower 1: the first level of tower 1.
    panel().tapToggle(2);
    // The level is remembered by the towers page as well as shown by the panel, which is what lets
    // the tab come back to it later.
    EXPECT_EQ(wiki->getTowers()->getLastLevel(), 2u);
    wiki->getTowers()->tileOf(1)->click();
    EXPECT_EQ(panel().getLevel(), 0u);
    EXPECT_EQ(panel().selectedToggle(), 0);
    // Leaves tower 1 at its second level (index 1), the state that has to survive the visit to the
    // spells.
    panel().tapToggle(1);
    // Another tab and back: the last tower at the level last shown.
    wiki->selectSpells();
    EXPECT_EQ(panel().getType(), WikiDescription::BASE);
    // With nothing chosen yet, the spells tab starts on its first tile, which is 9 in page order
    // and not the lowest id, 8.
    EXPECT_EQ(panel().getId(), 9u);
    wiki->selectTowers();
    EXPECT_EQ(panel().getId(), 1u);
    EXPECT_EQ(panel().getLevel(), 1u);
    // An enemy not met yet shows the empty view.
    wiki->selectMobs();
    // A fresh profile has no open enemy tile, so there is nothing the tab could select.
    EXPECT_EQ(panel().getType(), WikiDescription::NOTHING);
    EXPECT_TRUE(panel().getTitle()->text().empty());
    EXPECT_FALSE(panel().slotVisible(0));
    // Entering the page again starts every tab afresh.
    wiki->dropSelection();
    EXPECT_EQ(wiki->getSelectedIndex(), Wiki::TOWERS_INDEX);
    EXPECT_EQ(panel().getId(), 0u);
    EXPECT_EQ(wiki->getSpells()->getLastId(), 9u);
    // The starting id is set even for the objects page, whose tiles are all closed in a fresh
    // profile and whose tab this test never selects.
    EXPECT_EQ(wiki->getObjects()->getLastId(), 41u);
}

TEST_F(WikiTest, TheEnemyGridPagesByTheScreensWidth) {
    // 3:4: 668 wide, 8 columns: all 23 on one page, no dots.
    auto wiki = open();
    const auto& mobs = *wiki->getMobs();
    // 23 tiles in 8 columns fill three rows of 8, 8 and 7.
    EXPECT_EQ(mobs.getList()->pageCount(), 1);
    EXPECT_FALSE(mobs.getIndicator()->parent());
    EXPECT_EQ(wiki->getObjects()->getList()->pageCount(), 1);
}

TEST_F(WikiTest, FiguresAreCutWithoutBinaryError) {
    struct Case {
        double value;
        int places;
        const char* shown;
    };
    // Digits are dropped toward zero, not rounded: 12.345 gives 12.34 and -1.25 gives -1.2. Binary
    // error must not cost a digit: 0.29 * 100 is 28.999999999999996 as a double, which a bare
    // truncation would show as 0.28. Whole values carry no decimal point.
    for (const auto& c : std::vector<Case>{{6.49, 1, "6.4"},
                                           {12.345, 2, "12.34"},
                                           {0.29, 2, "0.29"},
                                           {4, 1, "4"},
                                           {5.5, 1, "5.5"},
                                           {0.1 + 0.2, 1, "0.3"},
                                           {-1.25, 1, "-1.2"}})
        EXPECT_EQ(WikiDescription::cut(c.value, c.places), c.shown) << c.value;
    EXPECT_EQ(WikiDescription::roundTime(1500), "1.5");
    // Milliseconds are shown as seconds cut to one place, so 1599 stays 1.5 and does not become
    // 1.6.
    EXPECT_EQ(WikiDescription::roundTime(1599), "1.5");
    EXPECT_EQ(WikiDescription::toPercent(0.25), "25%");
    EXPECT_EQ(WikiDescription::toPercent(0.29), "29%");
    EXPECT_EQ(WikiDescription::bonusPercent(1.2), 20);
    // 1.15 - 1 lies slightly below 0.15 in binary, so truncating the percentage would give 14.
    EXPECT_EQ(WikiDescription::bonusPercent(1.15), 15);
    EXPECT_EQ(WikiDescription::bonusPercent(1.005), 1);  // halves upward
}

TEST_F(WikiTest, TheViewsShowTheirSlots) {
    open();
    auto& d = panel();
    d.selectTower(0, 0);
    EXPECT_EQ(d.slotIcon(WikiDescription::COST_INDEX), "iconSilver");
    EXPECT_EQ(d.slotValue(WikiDescription::COST_INDEX), "45");
    EXPECT_EQ(d.slotValue(WikiDescription::RATE_INDEX), "4");
    EXPECT_EQ(d.slotValue(WikiDescription::DAMAGE_INDEX), "3");
    EXPECT_EQ(d.slotValue(WikiDescription::RANGE_INDEX), "5.5");
    EXPECT_EQ(d.slotHint(WikiDescription::DAMAGE_INDEX), "HINT_ATTACK_MECH");
    EXPECT_EQ(d.visibleToggles(), 3u);
    // Slot 4 is used by some views only: hidden for tower 0 and enemy 1, it carries the critical
    // chance for tower 4.
    EXPECT_FALSE(d.slotVisible(4));
    d.selectTower(4, 0);
    EXPECT_EQ(d.slotIcon(4), "iconCritChance");
    EXPECT_EQ(d.visibleToggles(), 2u);
    d.selectTower(3, 2);
    EXPECT_EQ(d.visibleToggles(), 3u);
    // Tower 3 reuses the damage slot for its aura's rate bonus. Only the leading plus sign is
    // checked, so the figure itself may change with the data.
    EXPECT_EQ(d.slotIcon(WikiDescription::DAMAGE_INDEX), "iconAuraRate");
    EXPECT_EQ(d.slotValue(WikiDescription::DAMAGE_INDEX).front(), '+');
    d.selectMob(1);
    EXPECT_EQ(d.getType(), WikiDescription::MOB);
    EXPECT_TRUE(d.armourVisible());
    EXPECT_EQ(d.visibleToggles(), 0u);
    EXPECT_FALSE(d.slotVisible(4));
    d.selectSpell(32);
    EXPECT_EQ(d.slotIcon(WikiDescription::DAMAGE_INDEX), "iconHP");
    // The armour was visible for the enemy selected just before, so this checks that changing the
    // view hides it again.
    EXPECT_FALSE(d.armourVisible());
    d.selectNothing();
    // A language change must refresh the view now shown; it may not bring back the spell that was
    // selected earlier.
    d.changeLang();
    EXPECT_EQ(d.getType(), WikiDescription::NOTHING);
    EXPECT_TRUE(d.getTitle()->text().empty());
}

// --- achievements ----------------------------------------------------------------------------

TEST_F(WikiTest, AnAchievementTileDrawsItsProgress) {
    // A hand-made record lets the test choose the goal. Its id, 90, is the key under which
    // setProgress() stores the progress, so both must use the same number.
    auto make = [](std::uint32_t count) {
        auto t = std::make_shared<td::parser::AchievTemplate>(90);
        t->setCount(count);
        return std::make_shared<td::menu2::achievs::Achiev>(t);
    };
    auto setProgress = [this](std::uint32_t p) { profile().setAchiev(90, p); };
    // No progress: no bar.
    auto none = make(100);
    EXPECT_FALSE(none->isDone());
    EXPECT_EQ(none->barWidth(), 0.f);
    // One short: the arrow marks the point and the bar stops an arrow's width before it.
    setProgress(99);
    // The tile takes over changed progress in init(), so each setProgress() is followed by one.
    none->init();
    EXPECT_FALSE(none->isDone());
    EXPECT_TRUE(none->arrowShown());
    EXPECT_EQ(none->getTitle()->color(), 0xFFFFFFu);
    // At the goal: done, the whole inner width.
    setProgress(100);
    none->init();
    EXPECT_TRUE(none->isDone());
    EXPECT_FALSE(none->arrowShown());
    EXPECT_EQ(none->barWidth(), none->frameWidth() - 12.f);
    EXPECT_EQ(none->getTitle()->color(), 0xFFCC33u);
    // Above the goal (progress from the game services): done, the bar no longer than the frame.
    setProgress(150);
    none->init();
    EXPECT_TRUE(none->isDone());
    // Taken as a plain ratio, 150 of 100 would draw a bar one and a half times the inner width.
    EXPECT_EQ(none->barWidth(), none->frameWidth() - 12.f);
    // A goal of 0 is reached at once, with an empty bar.
    auto zero = make(0);
    EXPECT_TRUE(zero->isDone());
    EXPECT_EQ(zero->barWidth(), 0.f);
}

TEST_F(WikiTest, TheAchievementsPageHoldsEveryAchievement) {
    td::menu2::achievs::Achievements page;
    // The expected number comes from the configuration, so adding an achievement to the data needs
    // no change here.
    EXPECT_EQ(page.getAchieves().size(), td::parser::ConfigParser::getInstance().getAchieves().size());
    EXPECT_GE(page.getList()->pageCount(), 1);
    EXPECT_EQ(page.getIndicator()->pageCount(), page.getList()->pageCount());
    // The page was never put on a stage; init() and destroy() only have to run through in that
    // state.
    page.init();
    page.destroy();
}

}  // namespace
