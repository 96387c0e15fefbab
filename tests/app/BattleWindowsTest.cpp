// The battle's windows over a small stand-in of the battle root: what each button does to the
// run, the rubies and the energy meter, and when the battle beneath is paused and resumed.

#include <cmath>

#include "AppFixture.h"
#include "platform/log/Log.h"
#include "platform/text/TextField.h"
#include "td/RubyManager.h"
#include "td/game/Stats.h"
#include "td/game/ui/BattleLinks.h"
#include "td/game/ui/FailDialog.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/SurvivalDialog.h"
#include "td/game/ui/WeaponHintDialog.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/game/ui/settings/Settings.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/settings/MusicButton.h"
#include "td/menu2/settings/SoundButton.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"

using td::game::ui::BattleLinks;
using td::game::ui::FailDialog;
using td::game::ui::SaveMeDialog;
using td::game::ui::Single;
using td::game::ui::SurvivalDialog;
using td::game::ui::WinDialog;
using td::menu2::EnergyHandler;
using Calls = std::vector<std::string>;

namespace {

// The battle root as far as its windows see it: what they call is written down.
class Battle : public Single {
public:
    Battle(Calls& calls) : calls_(calls) {}
    void restart() override { calls_.push_back("restart"); }
    void quit() override { calls_.push_back("quit"); }
    void saveMe() override { calls_.push_back("saveMe"); }
    void gameOver() override { calls_.push_back("gameOver"); }
    bool areWavesStarted() const override { return wavesStarted; }
    bool wavesStarted = false;

private:
    Calls& calls_;
};

std::shared_ptr<td::parser::LevelTemplate> level(bool weaponHint) {
    auto l = std::make_shared<td::parser::LevelTemplate>(2, 1, td::game::maps::Coordinate(0, 0));
    auto mode =
        std::make_shared<td::parser::ModeTemplate>(0, std::nullopt, std::vector<std::uint32_t>{}, 100);
    mode->setWeaponHint(weaponHint);
    l->addMode(mode);
    l->selectMode(0);
    return l;
}

}  // namespace

class BattleWindowsTest : public AppFixture {
protected:
    // Puts the battle beneath Main, the two objects whose pause state the tests compare.
    // BattleLinks is reached through get(), so its three hooks are pointed at this fixture's list.
    // They write down the request and open no window, so a test can go on with the dialog that
    // asked.
    BattleWindowsTest() {
        main = std::make_shared<Main>(Main::Hooks{});
        stage->addChild(main);
        battle = std::make_shared<Battle>(calls);
        main->addChild(battle);
        auto& links = BattleLinks::get();
        links.levelDialog = [this](Single&) { calls.push_back("levelDialog"); };
        links.energyWindow = [this](Single&) { calls.push_back("energyWindow"); };
        links.shop = [this](Single&, std::uint32_t need) { calls.push_back("shop " + std::to_string(need)); };
    }
    // Moves the fixture's time source instead of waiting. The tests advance by 0.6 where a window
    // must have finished fading in or out.
    void seconds(double s) { source->advanceSeconds(s); }
    // Shows a window over the battle and lets it fade in.
    template <class W>
    std::shared_ptr<W> open(std::shared_ptr<W> window) {
        battle->addChild(window);
        seconds(0.6);
        return window;
    }
    // Sets the meter by filling it up and taking units off one at a time. From a full meter of 4,
    // energy(2) takes two; a value at or above the full meter leaves it full.
    void energy(std::uint32_t units) {
        auto& meter = EnergyHandler::getInstance();
        meter.refill();
        while (meter.getEnergy() > units) meter.takeOne();
    }
    void rubies(std::int32_t n) {
        auto& wallet = td::RubyManager::getInstance();
        // increase() is given the difference to the present balance, which may be negative. The
        // cast keeps the subtraction signed: from 30 to 120 it passes 90, and from 100 to 30 it
        // passes -70.
        wallet.increase(n - static_cast<std::int32_t>(wallet.getRubies()), "test", "test", false);
    }
    // Not the opposite of resumed(): when just one of Main and the battle is paused, both helpers
    // return false, so a pause that reached only half of the pair fails either check.
    bool paused() const { return main->isPaused() && battle->isPaused(); }
    bool resumed() const { return !main->isPaused() && !battle->isPaused(); }

    std::shared_ptr<Main> main;
    std::shared_ptr<Battle> battle;
    Calls calls;
};

// What a restart or a quit from the pause menu costs, before and after the first wave.
TEST_F(BattleWindowsTest, PauseMenuEnergyRules) {
    struct Case {
        const char* what;
        bool restart, wavesStarted;
        std::uint32_t units;
        Calls calls;
        std::uint32_t unitsAfter;
        bool menuStaysOpen;
    };
    // Before the first wave both buttons are free. After it a restart takes one unit but needs
    // two: 2 becomes 1, while with 1 the energy window is asked for and the unit stays. A quit
    // takes a unit when there is one, 3 to 2, and still goes ahead at 0.
    const std::vector<Case> cases = {
        {"restart before play, no energy", true, false, 0, {"restart"}, 0, false},
        {"restart after the first wave, 2 units", true, true, 2, {"restart"}, 1, false},
        {"restart after the first wave, 1 unit", true, true, 1, {"energyWindow"}, 1, true},
        {"restart after the first wave, no energy", true, true, 0, {"energyWindow"}, 0, true},
        {"quit before play", false, false, 3, {"quit"}, 3, false},
        {"quit after the first wave", false, true, 3, {"quit"}, 2, false},
        {"quit after the first wave, no energy", false, true, 0, {"quit"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        energy(c.units);
        battle->wavesStarted = c.wavesStarted;
        battle->showMenu();
        seconds(0.6);
        ASSERT_TRUE(battle->isMenuShown());
        ASSERT_TRUE(paused());
        auto menu = battle->getPauseMenu();
        if (c.restart)
            menu->pressRestart();
        else
            menu->pressQuit();
        // Checked before time moves on: the request and the energy are settled by the press
        // itself, not by the end of the fade.
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(EnergyHandler::getInstance().getEnergy(), c.unitsAfter);
        seconds(0.6);
        EXPECT_EQ(battle->isMenuShown(), c.menuStaysOpen);
        EXPECT_EQ(paused(), c.menuStaysOpen);
        // A refused restart leaves the menu over a paused battle. The rows share one battle, so it
        // is closed here to let the next row begin resumed.
        if (c.menuStaysOpen) {
            battle->hideMenu();
            seconds(0.6);
        }
        EXPECT_TRUE(resumed());
    }
}

TEST_F(BattleWindowsTest, PauseMenuShowsTheStoredSwitchesWheneverItOpensAndFlipsThem) {
    auto& settings = td::GlobalProfile::getInstance();
    // Sound and music get opposite values in both passes, so a menu that mixed up the two switches
    // would fail. The second pass reverses them, which catches a menu that kept the states of its
    // first opening.
    for (bool soundMuted : {true, false}) {
        settings.muteSound(soundMuted);
        settings.muteMusic(!soundMuted);
        battle->showMenu();
        seconds(0.6);
        auto menu = battle->getPauseMenu();
        EXPECT_EQ(menu->getSoundButton()->isSelected(), !soundMuted);
        EXPECT_EQ(menu->getMusicButton()->isSelected(), soundMuted);
        // The backdrop resumes as the green button does.
        tap(5, 5);
        seconds(0.6);
        EXPECT_FALSE(battle->isMenuShown());
        EXPECT_TRUE(resumed());
    }
    battle->showMenu();
    seconds(0.6);
    auto sound = battle->getPauseMenu()->getSoundButton();
    // The bounds are taken relative to the stage, where tap() works; half the width and height
    // lead to the middle of the button wherever the menu lays it out.
    const auto b = sound->getBounds(stage.get());
    tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_TRUE(settings.isSoundMuted()) << "the switch was on, a tap turns it off";
    EXPECT_FALSE(sound->isSelected());
}

TEST_F(BattleWindowsTest, WinDialogShowsStarsAndRewardsAndLeadsOnWithoutEnergy) {
    // The meter is empty for the whole test, so a button that needed energy would be refused.
    energy(0);
    auto win = std::make_shared<WinDialog>();
    struct Case {
        std::uint32_t score, gold, rubies;
        std::string goldText, total;
    };
    // The total is gold plus level rubies: 25 and 20 give 45, 0 and 7 give 7. The gold amount ends
    // in a colon, and its worth in rubies is the same number, one for one.
    for (const Case& c : {Case{0, 0, 7, "0:", "7"}, Case{3, 25, 20, "25:", "45"}, Case{2, 4, 0, "4:", "4"}}) {
        win->init(c.score, c.gold, c.rubies);
        EXPECT_EQ(win->getStarsShown(), c.score);
        // The row has the same number of images for each score, and init() runs three times on one
        // window, so it may not add a further set each time.
        EXPECT_EQ(win->getStarRow()->numChildren(), WinDialog::IMAGE_COUNT);
        EXPECT_EQ(win->getGoldAmount()->text(), c.goldText);
        EXPECT_EQ(win->getGoldRubies()->text(), std::to_string(c.gold));
        EXPECT_EQ(win->getLevelRubies()->text(), std::to_string(c.rubies));
        EXPECT_EQ(win->getTotal()->text(), c.total);
    }
    for (const char* button : {"continue", "restart"}) {
        SCOPED_TRACE(button);
        calls.clear();
        open(win);
        EXPECT_TRUE(paused());
        tap(5, 5);  // the backdrop does nothing
        EXPECT_TRUE(calls.empty());
        if (std::string(button) == "continue")
            win->pressContinue();
        else
            win->pressRestart();
        // Continue is answered through the battle's quit(), and the request goes out at the press,
        // while the pause lasts until the fade is over.
        EXPECT_EQ(calls, Calls{std::string(button) == "continue" ? "quit" : "restart"});
        EXPECT_TRUE(paused()) << "the battle resumes when the fade has ended";
        seconds(0.6);
        EXPECT_TRUE(resumed());
        EXPECT_FALSE(win->parent());
    }
    EXPECT_EQ(EnergyHandler::getInstance().getEnergy(), 0u);
}

TEST_F(BattleWindowsTest, SaveMePaidWithExactlyTheCostContinuesTheRun) {
    rubies(100);
    auto offer = std::make_shared<SaveMeDialog>();
    offer->init(100);
    open(offer);
    offer->pressRestore();
    offer->pressRestore();  // a second tap during the fade pays nothing more
    // The 100 rubies leave the wallet at the press, ahead of the rescue itself, which waits for
    // the fade.
    EXPECT_EQ(td::RubyManager::getInstance().getRubies(), 0u);
    EXPECT_TRUE(calls.empty()) << "the answer is carried out when the window has faded out";
    seconds(0.6);
    EXPECT_EQ(calls, Calls{"saveMe"});
    EXPECT_TRUE(resumed());
}

TEST_F(BattleWindowsTest, SaveMeWithTooFewRubiesOffersTheShopAndStaysOpen) {
    rubies(30);
    auto offer = std::make_shared<SaveMeDialog>();
    offer->init(100);
    open(offer);
    offer->pressRestore();
    seconds(0.6);
    // The shop is told the full price of 100, not the 70 that are short.
    EXPECT_EQ(calls, Calls{"shop 100"});
    EXPECT_EQ(td::RubyManager::getInstance().getRubies(), 30u);
    EXPECT_TRUE(offer->isShown());
    EXPECT_TRUE(paused());
    // Bought enough meanwhile: the next tap pays.
    rubies(120);
    // The refused press must not have used up the answer. This time 120 covers the price and 20
    // remain.
    offer->pressRestore();
    seconds(0.6);
    EXPECT_EQ(calls, (Calls{"shop 100", "saveMe"}));
    EXPECT_EQ(td::RubyManager::getInstance().getRubies(), 20u);
}

TEST_F(BattleWindowsTest, ADeclinedSaveMeEndsTheRunWithTheBattleStillPaused) {
    rubies(500);
    auto offer = std::make_shared<SaveMeDialog>();
    offer->init(100);
    open(offer);
    offer->pressQuit();
    seconds(0.6);
    EXPECT_EQ(calls, Calls{"gameOver"});
    EXPECT_TRUE(paused()) << "the fail or survival window follows over the paused battle";
    EXPECT_EQ(td::RubyManager::getInstance().getRubies(), 500u);
    // The next loss of the run makes the same offer again, and it can be paid.
    calls.clear();
    offer->init(100);
    open(offer);
    offer->pressRestore();
    seconds(0.6);
    EXPECT_EQ(calls, Calls{"saveMe"});
}

TEST_F(BattleWindowsTest, FailWindowBottlesFollowTheMeterWhileTheBattleIsPaused) {
    energy(0);
    auto fail = std::make_shared<FailDialog>();
    open(fail);
    EXPECT_EQ(fail->getFullBottles(), 0u);
    fail->pressRestart();
    EXPECT_EQ(calls, Calls{"energyWindow"});
    seconds(0.6);
    EXPECT_TRUE(fail->isShown()) << "the fail window stays open beneath the energy window";
    // A unit comes back (bought or regained); the once-a-second tick shows it.
    EnergyHandler::getInstance().refill();
    // A little over one second, so at least one tick falls in it. The battle is still paused, so
    // the window's tick may not depend on the battle running.
    seconds(1.1);
    EXPECT_EQ(fail->getFullBottles(), 4u);
    calls.clear();
    fail->pressRestart();
    EXPECT_EQ(calls, Calls{"levelDialog"});
    seconds(0.6);
    EXPECT_FALSE(fail->parent());
    EXPECT_TRUE(paused()) << "the level dialog takes the pause over";
    EXPECT_EQ(EnergyHandler::getInstance().getEnergy(), 4u) << "a restart from here takes nothing";
}

TEST_F(BattleWindowsTest, FailAndSurvivalQuitLeaveAndResume) {
    energy(2);
    for (int i = 0; i < 2; ++i) {
        calls.clear();
        std::shared_ptr<td::game::ui::GameWindow> window;
        if (i == 0) {
            auto fail = open(std::make_shared<FailDialog>());
            fail->pressQuit();
            window = fail;
        } else {
            auto survival = open(std::make_shared<SurvivalDialog>());
            survival->pressQuit();
            window = survival;
        }
        // The quit goes out at the press, and the 2 units stay, unlike a quit from the pause menu
        // after the first wave.
        EXPECT_EQ(calls, Calls{"quit"});
        seconds(0.6);
        EXPECT_TRUE(resumed());
        EXPECT_EQ(EnergyHandler::getInstance().getEnergy(), 2u);
        window->destroy();
    }
}

TEST_F(BattleWindowsTest, SurvivalWindowShowsTheRunBeneathTheStoredHighScore) {
    auto& profile = td::profile::ProfileHandler::getInstance();
    // The pair 1, 2 is given to init() again below, which ties the window to this score; the 3
    // there is the bonus.
    profile.setLevelScore(1, 2, 9000);
    auto& stats = td::game::Stats::getInstance();
    stats.start();
    stats.stop();
    auto survival = std::make_shared<SurvivalDialog>();
    survival->init(1, 2, 3);
    const auto values = survival->getValues();
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[0], std::to_string(stats.getScore()));
    EXPECT_EQ(values[1], "9000");
    EXPECT_EQ(survival->getBonus(), "3");
    survival->initForScreen();
    EXPECT_EQ(survival->getValues(),
              (std::vector<std::string>{"30334157", "30334157", "01:02:32", "136", "2826", "426", "126326"}));
    // Restart goes through the level dialog, whatever the energy.
    energy(0);
    open(survival);
    // At 0 units the fail window would ask for energy; this one goes straight to the level dialog
    // and keeps the battle paused.
    survival->pressRestart();
    seconds(0.6);
    EXPECT_EQ(calls, Calls{"levelDialog"});
    EXPECT_TRUE(paused());
}

TEST(SurvivalTime, HoursMinutesSeconds) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    // 3725 is 1 hour, 2 minutes and 5 seconds. Hours have at least two digits and grow when
    // needed, 360000 seconds being 100 hours, and a negative time is shown as zero.
    for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3725, "01:02:05"},
                          Case{360000, "100:00:00"}, Case{-5, "00:00:00"}})
        EXPECT_EQ(SurvivalDialog::formatTime(c.seconds), c.shown) << c.seconds;
}

// A level with the weapon hint shows it at the start of every run, paused; the hint of the old
// run goes with it.
TEST_F(BattleWindowsTest, TheWeaponHintOpensOnEveryRunOfItsLevel) {
    // Set up off the screen, as the screen root does, then put on it: the hint opens then.
    auto game = std::make_shared<Single>();
    battle->removeFromParent();
    game->createFields();
    game->initialize(0, level(true));
    // Holding the old hint here keeps the object alive after the game drops it, so its parent and
    // main group can still be looked at.
    auto first = game->getWeaponHintDialog();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isShown());
    main->addChild(game);
    seconds(0.6);
    EXPECT_TRUE(first->isShown());
    EXPECT_TRUE(main->isPaused());
    // The restart comes while the first hint is open and Main is paused. Hiding the second hint
    // must then be enough to release Main, so the first may not leave a pause behind.
    game->restart();
    auto second = game->getWeaponHintDialog();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->parent()) << "the old run's hint is taken away";
    EXPECT_EQ(first->getMainGroup(), nullptr) << "and destroyed";
    seconds(0.6);
    EXPECT_TRUE(second->isShown());
    second->hide();
    seconds(0.6);
    EXPECT_FALSE(main->isPaused());
    game->initialize(0, level(false));
    EXPECT_FALSE(game->getWeaponHintDialog());
    game->destroy();
}

TEST(DropModifier, ByStarsAndTheLeadingPassedRun) {
    struct Case {
        std::uint32_t n, stars, last;
        double mod;
    };
    // With 2 stars and n equal to last the modifier is 1.0. The expected values have at most four
    // decimals, hence the tolerance of 1e-4.
    for (const Case& c : {Case{1, 3, 40, 0.2236}, Case{21, 3, 40, 0.5}, Case{5, 1, 10, 0.6168},
                          Case{7, 2, 7, 1.0}, Case{12, 0, 10, 1.6752}})
        EXPECT_NEAR(Single::dropModifier(c.n, c.stars, c.last), c.mod, 1e-4) << c.n << " " << c.last;
    // A level far beyond the run (a profile that skipped ahead) still gives a number: 1.
    for (std::uint32_t last : {0u, 1u, 3u})
        for (std::uint32_t n : {20u, 40u, 1000u}) {
            const double mod = Single::dropModifier(n, 1, last);
            // isfinite() refuses infinity and NaN alike; the check after it also rules out zero
            // and negative results.
            EXPECT_TRUE(std::isfinite(mod)) << n << " " << last;
            EXPECT_GT(mod, 0) << n << " " << last;
        }
    EXPECT_EQ(Single::dropModifier(40, 0, 1), 1.0);
}
