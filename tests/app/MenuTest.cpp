// The menu on the real game data, without pictures: the shell's page history and back key,
// the campaign map's flags, stars and dots by progress, the scroll to a newly opened location
// on the real-time timers, the level window and its boosts, the unlock window, the user
// agreement, and what the menu's teardown leaves of the windows that live for the run.

#include <algorithm>
#include <memory>
#include <string>

#include "AppFixture.h"
#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeEmailComposer.h"
#include "platform/services/FakeRatingPrompt.h"
#include "platform/services/FakeWebLinks.h"
#include "platform/text/TextField.h"
#include "platform/ui/PagedList.h"
#include "td/Resources.h"
#include "td/game/ui/GameWindow.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu/LicenseDialog.h"
#include "td/menu/Menu.h"
#include "td/menu/ProfileButton.h"
#include "td/menu2/BoostButton.h"
#include "td/menu2/BoostDialog.h"
#include "td/menu2/BoostUtils.h"
#include "td/menu2/EditorButton.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/MenuButton.h"
#include "td/menu2/RubyPanel.h"
#include "td/menu2/StarPanel.h"
#include "td/menu2/Tab.h"
#include "td/menu2/TabPage.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/campaign/LevelBorder.h"
#include "td/menu2/campaign/LevelButton.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/menu2/campaign/Location.h"
#include "td/menu2/campaign/LocationUtils.h"
#include "td/menu2/campaign/UnlockDialog.h"
#include "td/menu2/settings/EraseDialog.h"
#include "td/menu2/settings/RateDialog.h"
#include "td/menu2/settings/Settings.h"
#include "td/menu2/shop/NeedDialog.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/menu2/shop/SaleTimer.h"
#include "td/menu2/shop/ShopDialog.h"
#include "td/parser/BoostTemplate.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/utils/TextUtils.h"

using td::menu2::Menu2;
using td::menu2::campaign::Campaign;
using td::menu2::campaign::LevelButton;
using td::menu2::campaign::LocationUtils;
using td::menu2::campaign::ScoreLevelButton;

namespace {

// Two kinds of time run here and are moved separately: frames() steps animation and the game
// clock, while the real-time timers read `now`, which changes only when a test calls wait().
// Anything timed by both needs both to be moved.
class MenuTest : public AppFixture {
protected:
    MenuTest() {
        // The timers see the fixture's own counter, so a delay can be tested to the millisecond.
        platform::Device::instance().setMonotonicClock([this] { return now; });
        // Sales count down on the wall clock: a fixed one keeps their timers' texts exact.
        platform::Device::instance().setWallClock([] { return std::int64_t{1'800'000'000}; });
        // Accepted beforehand so that the user agreement does not come up over the menu; its own
        // test takes this back before open().
        td::GlobalProfile::getInstance().setObject("acceptLicense", true);
    }

    // The screen root with the real menu and nothing else of the game.
    void open() {
        Main::Hooks h;
        // Reporting a later launch makes the root open the menu; a first launch would go straight
        // into a level.
        h.isSecond = [] { return true; };
        h.makeMenu = [] { return std::make_shared<td::menu::Menu>(); };
        main = std::make_shared<Main>(h);
        stage->addChild(main);
        frames();
    }
    std::shared_ptr<Menu2> shell() const { return main->getMenu()->getMenu2(); }
    std::shared_ptr<Campaign> campaign() const { return shell()->getCampaign(); }
    // The reference points into the campaign's own list, so it must not be kept beyond the
    // teardown of the menu.
    const td::menu2::campaign::Location& location(std::size_t i) const {
        return *campaign()->getLocations()[i];
    }
    // Lets real time pass: `ms` on the clock the timers read, then one frame.
    void wait(std::int64_t ms) {
        now += ms;
        // The poll comes after the clock has moved and before the frame, so a timer that has just
        // fallen due fires now and the frame already shows its effect.
        platform::Timers::instance().poll();
        frames();
    }
    // Writes the record and nothing else. The open map shows it after campaign()->init() or a
    // refreshMap() call.
    void win(std::uint32_t loc, std::uint32_t level, std::uint32_t stars) {
        td::profile::ProfileHandler::getInstance().setLevelStars(loc, level, stars);
    }
    void setRubies(std::uint32_t n) {
        td::profile::ProfileHandler::getInstance().setRubies(n);
        // The balance was written to the profile directly, so the manager is initialised again to
        // take it over.
        td::RubyManager::getInstance().init();
    }
    // The screens reported to analytics, in order.
    std::vector<std::string> screens() const {
        std::vector<std::string> out;
        for (const auto& e : fakes.analytics->events)
            for (const auto& [k, v] : e.params)
                if (k == "screen_name" || k == "screen") out.push_back(e.name);
        return out;
    }

    std::int64_t now = 1000;
    std::shared_ptr<Main> main;
};

// --- the shell ----------------------------------------------------------------------------

TEST_F(MenuTest, ThePageHistoryAndTheBackKey) {
    open();
    auto s = shell();
    EXPECT_EQ(s->getSelectedIndex(), Menu2::MAP_PAGE_INDEX);
    EXPECT_FALSE(s->hasHistory());
    // Kept to compare object identity later: a page that was rebuilt on return would have a
    // different first flag.
    const auto flag = location(0).getFlags().front();
    s->selectUpgrades();
    s->selectUpgrades();  // the page shown: nothing, no entry
    s->selectWiki();
    // The list holds the pages that were left: 0 for the map and 1 for the upgrades, with no
    // second 1 for the repeated call. The back key then takes them from the end, first to the
    // upgrades and then to the map.
    EXPECT_EQ(s->getBackList(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_TRUE(s->getPages()[Menu2::WIKI_PAGE_INDEX]->parent() == s.get());
    // Just the selected page is attached to the shell; the map stays alive without a parent while
    // another page shows.
    EXPECT_FALSE(campaign()->parent());
    EXPECT_TRUE(main->handleKey(true));
    EXPECT_EQ(s->getSelectedIndex(), Menu2::UPGRADES_PAGE_INDEX);
    main->handleKey(true);
    EXPECT_EQ(s->getSelectedIndex(), Menu2::MAP_PAGE_INDEX);
    EXPECT_FALSE(s->hasHistory());
    // A switch shows the page as it was: its flags were not made again.
    EXPECT_EQ(location(0).getFlags().front(), flag);
    // While a pausing window is up the key does nothing.
    s->selectAchivs();
    auto info = td::menu2::MapInfo::getInstance();
    info->init(0, location(0).getTemplate()->getLevels()[0]);
    s->addChild(info);
    // False means the key changed nothing because the window holds the pause.
    EXPECT_FALSE(main->handleKey(true));
    EXPECT_EQ(s->getSelectedIndex(), Menu2::ACHIV_PAGE_INDEX);
}

TEST_F(MenuTest, TheSettingsButtonOpensTheSettingsWindowAndTheRatingOfferComesWhenDue) {
    // Set before open(), because the offer is decided while the menu comes up.
    fakes.ratingPrompt->conditions = true;
    open();
    auto s = shell();
    const auto& settings = s->getSettings();
    ASSERT_TRUE(settings);
    const auto& prompt = settings->getRateDialog();
    EXPECT_EQ(prompt->parent(), main.get());
    EXPECT_FALSE(prompt->isManual());
    prompt->notNow();
    // The rating offer has to fade out completely, or it would still lie over the button that is
    // tapped next.
    frames(40);
    // Bounds taken relative to the stage give the coordinates that tap() expects, and the middle
    // of them is sure to hit the button.
    const auto at = s->getButtons()[Menu2::SETTINGS_BUTTON_INDEX]->getBounds(stage.get());
    tap(at.x + at.width / 2, at.y + at.height / 2);
    frames(40);
    EXPECT_EQ(settings->parent(), s.get());
    EXPECT_TRUE(settings->isOnStage());
    EXPECT_EQ(s->getSelectedIndex(), Menu2::MAP_PAGE_INDEX);
    EXPECT_FALSE(s->hasHistory());
    // The report offer of a low rating sends the report through the menu's settings window.
    prompt->getReportDialog()->pressReport();
    EXPECT_EQ(fakes.email->mails.size(), 1u);
}

TEST_F(MenuTest, NoRatingOfferBeforeItsTime) {
    open();
    EXPECT_FALSE(shell()->getSettings()->getRateDialog()->parent());
}

TEST_F(MenuTest, ASaleShowsItsBadgeOnTheMapAndItsWindowOncePerSale) {
    open();
    auto s = shell();
    const auto& badge = s->getSaleTimer();
    EXPECT_FALSE(badge->visible());
    // hasInstance is asked first, so that the check does not itself call for a window that was not
    // made.
    EXPECT_FALSE(td::menu2::shop::SaleDialog::hasInstance() &&
                 td::menu2::shop::SaleDialog::getInstance()->parent());
    // The first sale starts once the first location is completed, at the campaign's sale check.
    for (std::uint32_t l = 0; l < 5; ++l) win(0, l, 3);
    campaign()->init();
    auto& sales = td::menu2::shop::SaleManager::getInstance();
    ASSERT_TRUE(sales.hasActiveSale());
    EXPECT_TRUE(badge->visible());
    // The full running time shows to the second because the wall clock is fixed, so nothing has
    // been counted off.
    EXPECT_EQ(badge->getTimeField()->text(), "12:00:00");
    EXPECT_TRUE(sales.isDisplayed());
    auto dialog = td::menu2::shop::SaleDialog::getInstance();
    EXPECT_EQ(dialog->parent(), s.get());
    dialog->close();
    frames(40);
    EXPECT_FALSE(dialog->parent());
    // The badge must be the shell's last child again once the window is gone, which puts it above
    // the page.
    EXPECT_EQ(s->getChildIndex(badge.get()), static_cast<int>(s->numChildren()) - 1);
    // Later checks show the badge but not the window again.
    campaign()->init();
    // Both ways of renewing the map are tried, since each could bring the window back if the sale
    // were not marked as displayed.
    s->refresh();
    EXPECT_FALSE(dialog->parent());
    s->selectUpgrades();
    EXPECT_FALSE(badge->visible());
    s->selectMap();
    EXPECT_TRUE(badge->visible());
    // The badge follows the language.
    td::LangManager::getInstance()->changeLang("ru");
    EXPECT_EQ(badge->getTitleField()->text(), td::Resources::getText("SALE_TIMER_TEXT"));
}

TEST_F(MenuTest, ErasingTheProgressRefreshesTheOpenMenu) {
    open();
    win(0, 0, 3);
    shell()->refreshMap();
    // Only the part up to the slash is compared, so the number of levels in the game data does not
    // matter here.
    EXPECT_EQ(shell()->getStarPanel()->getText()->text().substr(0, 2), "3/");
    shell()->getSettings()->getEraseDialog()->erase();
    EXPECT_EQ(shell()->getStarPanel()->getText()->text().substr(0, 2), "0/");
    EXPECT_FALSE(location(0).getFlags().empty());
    // A won level's flag is a ScoreLevelButton, so a failed cast shows that the first level counts
    // as unplayed again and that the flags were really rebuilt.
    EXPECT_FALSE(dynamic_cast<ScoreLevelButton*>(location(0).getFlags().front().get()));
}

TEST_F(MenuTest, StarsAndRubiesInTheTopBar) {
    open();
    auto stars = shell()->getStarPanel();
    std::uint32_t levels = 0;
    // The total is summed from the loaded configuration at three stars a level, so adding levels
    // to the game data does not break the expectation.
    for (const auto& loc : td::parser::ConfigParser::getInstance().getLocations())
        levels += static_cast<std::uint32_t>(loc->getLevels().size());
    EXPECT_EQ(stars->getText()->text(), "0/" + std::to_string(3 * levels));
    win(0, 0, 2);
    win(0, 0, 1);  // a worse result keeps the best
    shell()->refreshMap();
    EXPECT_EQ(stars->getText()->text(), "2/" + std::to_string(3 * levels));
    // The ruby number follows every change of the balance.
    td::RubyManager::getInstance().increase(12, "test", "test", false);
    EXPECT_EQ(shell()->getRubyPanel()->getText()->text(), "12");
}

// --- the campaign map -----------------------------------------------------------------------

TEST_F(MenuTest, FlagsStarsAndDotsFollowTheProgress) {
    open();
    struct Case {
        std::uint32_t won;  // levels 0 .. won - 1 of location 0 won
        std::size_t flags, dots;
        int pulsing;  // the flag with the ring, -1 for none
    };
    // Location 0's paths have 5, 5, 6 and 5 dots.
    const Case cases[] = {{0, 1, 0, 0}, {1, 2, 5, 1}, {3, 4, 16, 3}, {5, 5, 21, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        // The stars run 1, 2, 3, 1, 2 over the five levels. Wins from earlier rows stay recorded,
        // so the rows have to be in rising order.
        for (std::uint32_t l = 0; l < c.won; ++l) win(0, l, l % 3 + 1);
        campaign()->init();
        const auto& flags = location(0).getFlags();
        ASSERT_EQ(flags.size(), c.flags);
        EXPECT_EQ(location(0).getDots().size(), c.dots);
        for (std::size_t i = 0; i < flags.size(); ++i) {
            auto* won = dynamic_cast<ScoreLevelButton*>(flags[i].get());
            // The next level to play has a ring and no score; won levels are the other way round.
            if (static_cast<int>(i) == c.pulsing) {
                EXPECT_FALSE(won);
                EXPECT_TRUE(flags[i]->getBorder());
            } else {
                ASSERT_TRUE(won);
                EXPECT_EQ(won->getScore()->getStars(), i % 3 + 1);
                EXPECT_FALSE(flags[i]->getBorder());
            }
        }
    }
}

TEST_F(MenuTest, AGapInTheRecordsShowsLevelOnePulsingAndLevelTwoWon) {
    open();
    // Ids count from zero: this wins the second level of location 1 while its first has no record.
    win(1, 1, 2);
    // Opens location 1 directly, since two stars in all might not reach its threshold.
    td::profile::ProfileHandler::getInstance().setLoc(1);
    campaign()->init();
    const auto& flags = location(1).getFlags();
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0]->getLevel()->getId(), 0u);
    EXPECT_TRUE(flags[0]->getBorder());
    EXPECT_TRUE(dynamic_cast<ScoreLevelButton*>(flags[1].get()));
}

TEST_F(MenuTest, StarsOpenALocationAtItsThresholdAndNotOneBelow) {
    open();
    const auto& loc = *location(1).getTemplate();
    ASSERT_GT(loc.getStars(), 1u);
    const std::uint32_t need = loc.getStars();
    // Stars spread over location 0 (at most 15) and, beyond that, location 2's records.
    auto give = [&](std::uint32_t n) {
        // Fills the levels in turn with up to three stars each. For n = 7 the levels get 3, 3, 1,
        // 0 and 0.
        for (std::uint32_t i = 0; i < 5; ++i)
            win(0, i, std::min<std::uint32_t>(3, n > 3 * i ? n - 3 * i : 0));
    };
    // The five levels of location 0 can hold 15 stars, so a higher threshold in the game data
    // could not be reached this way and is reported here.
    ASSERT_LE(need, 15u);
    give(need - 1);
    campaign()->init();
    EXPECT_TRUE(location(1).isLocked());
    EXPECT_TRUE(location(1).getLock()->parent());
    // A record keeps its best result, so this second call raises the total by exactly one star.
    give(need);
    campaign()->init();
    EXPECT_FALSE(location(1).isLocked());
}

TEST_F(MenuTest, AfterTheLastLevelOfALocationTheMapScrollsThereAndThenChecksTheSales) {
    open();
    for (std::uint32_t l = 0; l < 5; ++l) win(0, l, 3);
    // Asks for a scroll to location 1. The value goes back to 0 when the scroll starts, which the
    // checks below use to see that moment.
    td::GlobalProfile::getInstance().setInt(td::GlobalProfile::NEXT_LOC, 1);
    const auto checks = shell()->saleChecks();
    campaign()->prepare();
    EXPECT_EQ(campaign()->getCurrent(), 0u);
    // The scroll starts 500 ms after prepare(): at 499 ms the request still stands, and one more
    // millisecond carries it out.
    wait(499);
    EXPECT_EQ(td::GlobalProfile::getInstance().getInt(td::GlobalProfile::NEXT_LOC), 1);
    wait(1);
    EXPECT_EQ(td::GlobalProfile::getInstance().getInt(td::GlobalProfile::NEXT_LOC), 0);
    EXPECT_TRUE(campaign()->getList()->isScrolling());
    const auto beforeSale = shell()->saleChecks();
    // The scroll moves with the frames, and 130 frames are a little over 2 s. The sale check hangs
    // on a real-time timer that frames do not move, so the wait for it follows separately.
    frames(130);  // the 2 s scroll
    wait(1999);
    // One millisecond short of the 2 s the check must still be outstanding, which fixes the delay
    // exactly.
    EXPECT_EQ(shell()->saleChecks(), beforeSale);
    wait(1);
    EXPECT_EQ(shell()->saleChecks(), beforeSale + 1);
    EXPECT_EQ(beforeSale, checks) << "with a scroll due the sale check waits for it";
    EXPECT_EQ(campaign()->getCurrent(), 1u);
    EXPECT_EQ(td::profile::ProfileHandler::getInstance().getLastLoc(), 1u);
}

TEST_F(MenuTest, AScrollDueAfterTheMenuWentDoesNoHarm) {
    open();
    td::GlobalProfile::getInstance().setInt(td::GlobalProfile::NEXT_LOC, 1);
    campaign()->init();
    auto menu = main->getMenu();
    // The menu is taken down between the request and the 500 ms at which the timer fires.
    menu->removeFromParent();
    menu->destroy();
    // 600 ms is past the delay, so the timer callback runs with the campaign already destroyed; it
    // may still clear the request but must not touch the map.
    wait(600);
    EXPECT_EQ(td::GlobalProfile::getInstance().getInt(td::GlobalProfile::NEXT_LOC), 0);
}

TEST_F(MenuTest, TheRingPulsesTenStepsASecondOnTheGameClock) {
    open();
    auto ring = location(0).getFlags().front()->getBorder();
    ASSERT_TRUE(ring);
    ring->start();
    std::vector<float> scales;
    for (int i = 0; i < 11; ++i) {
        // Steps the ring by hand, so the first eleven sizes are known exactly and do not depend on
        // when a frame falls.
        ring->pulse();
        scales.push_back(ring->scaleX());
    }
    // The scale drops by 0.005 a step to 0.950 at the sixth step, turns there and is back at 0.975
    // at the eleventh.
    const std::vector<float> expected = {0.975f, 0.970f, 0.965f, 0.960f, 0.955f, 0.950f,
                                         0.955f, 0.960f, 0.965f, 0.970f, 0.975f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4) << i;
    // On the clock: one step every sixth frame, none while the game is paused.
    const float before = ring->scaleX();
    // At 60 frames a second six frames are a tenth of a second, enough for one step of the ring.
    frames(6);
    EXPECT_NE(ring->scaleX(), before);
    main->pause();
    const float paused = ring->scaleX();
    frames(30);
    EXPECT_EQ(ring->scaleX(), paused);
}

TEST_F(MenuTest, DotsOfHandPlacedAndCurvedPaths) {
    open();
    // The second argument is a count of levels, and the result joins the paths between them: five
    // levels have four paths with 5 + 5 + 6 + 5 = 21 dots, two have the first path's 5, and a
    // single level has none.
    EXPECT_EQ(LocationUtils::getPointPlaces(0, 5).size(), 21u);
    EXPECT_EQ(LocationUtils::getPointPlaces(0, 2).size(), 5u);
    EXPECT_TRUE(LocationUtils::getPointPlaces(0, 1).empty());
    EXPECT_EQ(LocationUtils::getPointPlaces(7, 5).size(), 21u);
    // A location index without path data gives an empty list.
    EXPECT_TRUE(LocationUtils::getPointPlaces(9, 5).empty());
    // With no bulge and no free ends the dots lie evenly on the chord.
    const auto line = LocationUtils::arc({0, 0}, {40, 0}, 0, 4, 0, 0);
    ASSERT_EQ(line.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        // Four dots on a chord of 40 are 10 apart and start half a gap in, at 5, 15, 25 and 35.
        EXPECT_FLOAT_EQ(line[k].x, 5.f + 10.f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(line[k].y, 0.f);
    }
    EXPECT_EQ(LocationUtils::getIdle(7, 38), "greenIdle");
}

// --- the level window and its boosts -----------------------------------------------------------

TEST_F(MenuTest, AFlagOpensTheLevelWindowWithEnergyAndTheEnergyWindowWithout) {
    open();
    campaign()->openLevel(location(0).getTemplate()->getLevels()[0], 0);
    auto info = td::menu2::MapInfo::getInstance();
    EXPECT_EQ(info->parent(), shell().get());
    // The title counts from one, so location 0 and level 0 read "1.1 ".
    EXPECT_EQ(info->titleText().substr(0, 4), "1.1 ");
    info->hide();
    // Lets the fade-out finish and detach the window; otherwise the check for a missing parent
    // below would say nothing about the second call.
    frames(40);
    // Empties the energy whatever the starting amount is, so the test does not depend on the
    // maximum.
    while (td::menu2::EnergyHandler::getInstance().hasEnergy())
        td::menu2::EnergyHandler::getInstance().takeOne();
    campaign()->openLevel(location(0).getTemplate()->getLevels()[0], 0);
    EXPECT_FALSE(info->parent());
    EXPECT_EQ(td::menu2::EnergyDialog::getInstance()->parent(), shell().get());
}

TEST_F(MenuTest, StartAndSurvivalRaiseTheStartWithTheirModes) {
    open();
    std::vector<std::uint32_t> modes;
    auto bus = td::game::TowerDispatcher::getInstance();
    bus->addEventListener(td::menu2::campaign::LevelEvent::START_GAME, [&](platform::Event& e) {
        // The cast relies on START_GAME being raised with a LevelEvent, as the menu does.
        auto& le = static_cast<td::menu2::campaign::LevelEvent&>(e);
        modes.push_back(le.getLevel()->getMode()->getId());
    });
    auto& profile = td::profile::ProfileHandler::getInstance();
    auto info = td::menu2::MapInfo::getInstance();
    auto levelOf = [&](std::uint32_t loc) { return location(loc).getTemplate()->getLevels()[0]; };
    // Removed first, so that finding it later proves that the start granted it.
    profile.removeObject(3);
    info->init(1, levelOf(1));
    info->start();
    EXPECT_FALSE(profile.hasObject(3)) << "locations 0 and 1 grant no supply tower";
    info->init(2, levelOf(2));
    info->start();
    EXPECT_TRUE(profile.hasObject(3));
    // Survival is locked until the last level of the last location has stars.
    info->startSurvival();
    EXPECT_EQ(info->getMessage()->parent(), main.get());
    // The two ordinary starts came through in mode 0, and the refused survival start raised no
    // event at all.
    EXPECT_EQ(modes, (std::vector<std::uint32_t>{0, 0}));
    // Location 7 is the last one and 4 the index of its last level; a single star there is enough
    // to unlock survival.
    win(7, 4, 1);
    info->startSurvival();
    EXPECT_EQ(modes.back(), 1u);
    EXPECT_TRUE(td::GlobalProfile::getInstance().getBoolean("survivalUnlocked0"));
    EXPECT_FALSE(td::GlobalProfile::getInstance().getBoolean("survivalUnlocked1"));
}

TEST_F(MenuTest, ABoostIsBoughtLabelledShownAndPricedAgainOnceUsed) {
    open();
    auto info = td::menu2::MapInfo::getInstance();
    info->init(0, location(0).getTemplate()->getLevels()[0]);
    shell()->addChild(info);
    auto tile = info->getBoosts()[td::menu2::BoostUtils::DAMAGE];
    const std::uint32_t cost = tile->getTemplate()->getCost();
    auto& shop = *td::menu2::shop::Shop::getInstance();

    // One ruby short: the shop is asked for the cost, without pausing; nothing is bought.
    setRubies(cost - 1);
    info->showDialog(tile->getTemplate());
    auto dialog = td::menu2::BoostDialog::getInstance();
    EXPECT_EQ(dialog->parent(), shell().get());
    dialog->buy();
    // The missing-rubies notice for the one ruby short leads on to the shop, which does not pause.
    ASSERT_TRUE(shop.getNeedDialog());
    EXPECT_EQ(shop.getNeedDialog()->getMissing(), 1u);
    // The missing amount is the price less the balance, here one ruby, and not the full cost.
    EXPECT_TRUE(shop.getNeedDialog()->parent());
    shop.getNeedDialog()->pressBuy();
    EXPECT_FALSE(shop.isPausable());
    EXPECT_FALSE(td::profile::ProfileHandler::getInstance().hasBoost(1));

    // Exactly enough: bought, labelled, the tile shows its tick and the window no buy button.
    setRubies(cost);
    dialog->buy();
    EXPECT_EQ(td::RubyManager::getInstance().getRubies(), 0u);
    EXPECT_TRUE(td::profile::ProfileHandler::getInstance().hasBoost(1));
    EXPECT_TRUE(tile->showsOwned());
    bool labelled = false;
    const std::string label = td::menu2::BoostUtils::getAnalyticsID(td::menu2::BoostUtils::DAMAGE);
    // Looks through all the reported events, because the purchase need not be the last one.
    for (const auto& e : fakes.analytics->events) labelled |= e.name == "buy_boost_" + label;
    EXPECT_TRUE(labelled);
    dialog->init(0, info->getLevel(), tile->getTemplate(), nullptr);
    EXPECT_FALSE(dialog->offersBuying());
    // The balance is filled up again so that a lack of rubies cannot be the reason why nothing is
    // bought.
    setRubies(cost);
    dialog->buy();  // held: a second purchase is ignored
    EXPECT_EQ(td::RubyManager::getInstance().getRubies(), cost);

    // The next battle takes it; the tile shows the price again.
    td::profile::ProfileHandler::getInstance().removeBoost(1);
    // The tile reads the ownership when the level window is initialised, so removing the boost
    // shows after this call.
    info->init(0, info->getLevel());
    EXPECT_FALSE(tile->showsOwned());
}

// --- the unlock window ------------------------------------------------------------------------

TEST_F(MenuTest, ALockedLocationIsBoughtWithRubiesOnlyOnce) {
    open();
    auto loc = location(3).getTemplate();
    const std::uint32_t price = loc->getRubies();
    ASSERT_GT(price, 0u);
    campaign()->showUnlockDialog(loc);
    auto unlock = campaign()->getUnlockDialog();
    EXPECT_EQ(unlock->parent(), shell().get());
    EXPECT_EQ(unlock->getRubyPriceText()->text(), std::to_string(price));
    EXPECT_EQ(unlock->getStarPriceText()->text(), std::to_string(loc->getStars()));

    // One ruby below the price tests the boundary: the shop's notice must name that one ruby, and
    // the location must stay locked.
    setRubies(price - 1);
    unlock->buy();
    ASSERT_TRUE(td::menu2::shop::Shop::getInstance()->getNeedDialog());
    EXPECT_EQ(td::menu2::shop::Shop::getInstance()->getNeedDialog()->getMissing(), 1u);
    EXPECT_TRUE(location(3).isLocked());

    setRubies(price);
    unlock->buy();
    EXPECT_FALSE(location(3).isLocked());
    EXPECT_EQ(td::RubyManager::getInstance().getRubies(), 0u);
    EXPECT_FALSE(location(3).getFlags().empty()) << "the map shows the bought location at once";

    // A location a gift opened while the window was up costs nothing.
    auto other = location(4).getTemplate();
    campaign()->showUnlockDialog(other);
    // Opens the location behind the window's back, so buy() has to look at the current state and
    // not at what held when the window came up.
    td::profile::ProfileHandler::getInstance().setLoc(other->getId());
    // More than enough for the price, so an unchanged balance can only mean that no purchase was
    // made.
    setRubies(price + other->getRubies());
    unlock->buy();
    EXPECT_EQ(td::RubyManager::getInstance().getRubies(), price + other->getRubies());
}

// --- the user agreement --------------------------------------------------------------------------

TEST_F(MenuTest, TheAgreementIsAskedUntilAcceptedAndItsLinksOpenOnlyHttps) {
    // Takes back the acceptance given by the fixture. It must happen before open(), since the menu
    // decides then whether to ask.
    td::GlobalProfile::getInstance().setObject("acceptLicense", false);
    open();
    auto license = main->getMenu()->getLicense();
    ASSERT_TRUE(license);
    EXPECT_EQ(license->parent(), main->getMenu().get());
    EXPECT_FALSE(license->isPausable());
    EXPECT_TRUE(td::menu::LicenseDialog::openLink("https://example.org/legal/userAgreement.html"));
    EXPECT_FALSE(td::menu::LicenseDialog::openLink("file:///etc/passwd"));
    EXPECT_FALSE(td::menu::LicenseDialog::openLink("http://example.org/"));
    // The refused links must not have reached the service at all, so the list is compared as a
    // whole and not just searched.
    EXPECT_EQ(fakes.webLinks->opened,
              (std::vector<std::string>{"https://example.org/legal/userAgreement.html"}));
    EXPECT_FALSE(td::menu::LicenseDialog::isAccepted());
    frames(40);
    license->accept();
    // Accepting starts the closing fade; the window leaves its parent and is destroyed once that
    // has ended.
    frames(40);
    EXPECT_TRUE(td::menu::LicenseDialog::isAccepted());
    EXPECT_FALSE(license->parent());
    EXPECT_TRUE(license->isDestroyed());
    // Gone with its language listener: a language change finds nothing of it.
    td::LangManager::getInstance()->changeLang("de");
    // A listener still registered would set the texts again on the destroyed window and could give
    // it children.
    EXPECT_EQ(license->numChildren(), 0);
}

// --- the teardown -----------------------------------------------------------------------------------

TEST_F(MenuTest, StartClosesTheLevelWindowSafelyWhileTheMenuGoes) {
    open();
    auto info = td::menu2::MapInfo::getInstance();
    info->init(0, location(0).getTemplate()->getLevels()[0]);
    shell()->addChild(info);
    frames(40);
    info->showDialog(info->getBoosts()[0]->getTemplate());
    // Five frames leave the boost window in the middle of its fade-in, so the teardown meets one
    // window appearing and, after start(), another one disappearing.
    frames(5);
    EXPECT_TRUE(main->isPaused());
    std::weak_ptr<Menu2> oldShell = shell();
    auto menu = main->getMenu();
    info->start();  // starts fading out
    menu->removeFromParent();
    menu->destroy();
    // Gives up the test's own reference, so that nothing here keeps the menu alive through the
    // checks that follow.
    menu.reset();
    EXPECT_FALSE(info->parent());
    EXPECT_FALSE(td::menu2::BoostDialog::getInstance()->parent());
    // The level and boost windows outlive the menu, so each must have given back its hold on the
    // pause; a leftover count would keep the next screen paused.
    EXPECT_EQ(td::game::ui::GameWindow::pausingCount(), 0u);
    EXPECT_FALSE(main->isPaused());
    EXPECT_FALSE(platform::TweenClock::instance().containsTweens(info));
    // Runs on past the length of a fade, in case something left over from start() still acts on
    // the window.
    frames(40);
    EXPECT_FALSE(info->parent());
}

// --- page bases, the message window and the development controls -----------------------------------

// A tabbed page of three plain sub-pages that counts what reaches them.
class CountingPage : public td::menu2::MenuPage {
public:
    explicit CountingPage(std::string label) { titleLabel_ = std::move(label); }
    void init() override { ++inits; }
    void changeLang() override { ++langs; }
    void destroy() override {
        // Counted before the base call, which still has to do the real teardown.
        ++destroyed;
        MenuPage::destroy();
    }
    int inits = 0, langs = 0, destroyed = 0;
};

class ThreeTabs : public td::menu2::TabPage {
public:
    ThreeTabs() : TabPage(3) {}
    // Sets the index before asking for page 0, because selectPage ignores the page that is already
    // selected. With first = 2 the request is a change and page 0 appears; with first = 0 nothing
    // is shown. setUp() has to come first, since it makes the pages.
    void open(std::uint32_t first) {
        setUp();
        selectedIndex_ = first;
        selectPage(0);
    }
    void pick(std::uint32_t i) { selectPage(i); }
    // Keeps the pages under their own type, so the counters can be read without casting the
    // entries of pages_.
    std::vector<std::shared_ptr<CountingPage>> made;

protected:
    void preparePages() override {
        for (const char* label : {"A", "B", "C"}) {
            made.push_back(std::make_shared<CountingPage>(label));
            pages_.push_back(made.back());
        }
    }
};

TEST_F(MenuTest, TabbedPagesShowOneSubPageAndPassLanguageChangesToAll) {
    EXPECT_EQ(td::menu2::TabPage::tabGap(3), 6);
    EXPECT_EQ(td::menu2::TabPage::tabGap(4), 4);
    auto never = std::make_shared<ThreeTabs>();
    never->open(0);  // a first page left at 0 shows nothing
    EXPECT_EQ(never->numChildren(), 0);
    auto page = std::make_shared<ThreeTabs>();
    page->open(2);
    // The shown page is added last and so lies above the tabs and whatever else the page has
    // built.
    EXPECT_EQ(page->getChildAt(page->numChildren() - 1), page->made[0]);
    EXPECT_TRUE(page->getTabs()[0]->isSelected());
    const int children = page->numChildren();
    page->pick(0);  // already shown: nothing changes
    EXPECT_EQ(page->numChildren(), children);
    page->pick(1);
    EXPECT_FALSE(page->made[0]->parent());
    EXPECT_TRUE(page->getTabs()[1]->isSelected());
    EXPECT_FALSE(page->getTabs()[0]->isSelected());
    // The three calls go to the tabbed page, which has to pass each one on to its sub-pages
    // exactly once, including the third, which was not shown at any time.
    page->init();
    page->changeLang();
    page->destroy();
    for (const auto& sub : page->made) {
        EXPECT_EQ(sub->inits, 1);
        EXPECT_EQ(sub->langs, 1) << "shown or not";
        EXPECT_EQ(sub->destroyed, 1) << "shown or not";
    }
    never->destroy();
}

TEST_F(MenuTest, TheMessageWindowAndItsDismissal) {
    open();
    auto message = std::make_shared<td::menu2::shop::ShopDialog>(td::utils::TextUtils::ALL);
    // Builds the window's parts before the first text is set.
    message->build();
    int dismissed = 0;
    // Takes text keys, while init() further down takes a body that is ready to show. The last
    // argument leaves the button out, which also keeps a tap on the backdrop from dismissing the
    // message.
    message->initLabel("NO_SURVIVAL_TITLE", "NO_SURVIVAL_TEXT", "SHOP_DIALOG_CLOSE", false);
    main->addChild(message);
    frames(40);
    tap(5, 5);  // the backdrop: a message without a button stays
    frames(40);
    EXPECT_EQ(message->parent(), main.get());
    message->init("NO_SURVIVAL_TITLE", "a ready text", "SHOP_DIALOG_CLOSE", true, [&] { ++dismissed; });
    message->hide();
    EXPECT_EQ(dismissed, 1) << "at once, not when the fade ends";
    frames(40);
    EXPECT_FALSE(message->parent());
    main->addChild(message);
    frames(40);
    // The dismissal callback is still in place when the same window is shown a second time without
    // another init(), so the count rises to 2.
    message->hide();
    EXPECT_EQ(dismissed, 2);
    frames(40);
    message->destroy();
}

TEST_F(MenuTest, ProfileTilesAndTheEditorSwitch) {
    open();
    struct Case {
        std::uint32_t passed, all, percent;
    };
    // The percentage is cut off and not rounded: 3 of 45 is 6.67 and gives 6. With no levels at
    // all the result is 0 instead of a division by zero.
    for (const Case& c : {Case{3, 45, 6}, Case{0, 0, 0}, Case{40, 40, 100}, Case{1, 3, 33}})
        EXPECT_EQ(td::menu::ProfileButton::progressOf(c.passed, c.all), c.percent)
            << c.passed << "/" << c.all;
    auto& handler = td::profile::ProfileHandler::getInstance();
    // Puts 30 rubies into slot 1 and goes back to slot 0, so the tile has to read a slot other
    // than the selected one.
    handler.select(1);
    handler.setRubies(30);
    handler.select(0);
    const auto& tiles = main->getMenu()->getProfiles();
    ASSERT_EQ(tiles.size(), 3u);
    tiles[1]->refresh();
    EXPECT_EQ(tiles[1]->getRubies()->text(), "30");
    EXPECT_EQ(handler.getIndex(), 0u) << "a refresh leaves the selected slot";
    tiles[1]->clean();
    // Unlike a refresh, cleaning a tile leaves its slot selected, with an empty balance.
    EXPECT_EQ(handler.getIndex(), 1u);
    EXPECT_EQ(handler.getRubies(), 0u);
    handler.select(0);

    auto& config = td::parser::ConfigParser::getInstance();
    config.setEditor(false);
    auto editor = std::make_shared<td::menu2::EditorButton>();
    EXPECT_FALSE(editor->isSelected());
    config.setEditor(true);
    // The button takes its state from the configuration when it is made and again on check();
    // changing the setting alone does not move it.
    editor->check();
    EXPECT_TRUE(editor->isSelected());
    // In editor mode every flag shows its level's map id.
    campaign()->init();
    EXPECT_TRUE(location(0).getFlags().front()->hasMapLabel());
    // The configuration is shared, so editor mode is switched off again at the end.
    config.setEditor(false);
}

}  // namespace
