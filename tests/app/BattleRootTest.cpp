// The battle root on a level of the shipped config, seeded, on a stage stepped frame by frame:
// how each way a run can end pays (rubies, stars, score, energy, "lastLevelWin") and that the
// statistics stop once; and that a restart or a quit under fire leaves nothing of the old run
// to reach the next.

#include <filesystem>

#include "../support/FakeAtlas.h"
#include "AppFixture.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "td/Resources.h"
#include "td/game/GameEvent.h"
#include "td/game/Pool.h"
#include "td/game/ResourceManager.h"
#include "td/game/Stats.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"
#include "td/game/ui/BattleLinks.h"
#include "td/game/ui/FailDialog.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/SurvivalDialog.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/settings/Settings.h"
#include "td/game/wave/WaveManager.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/profile/Profile.h"

using td::game::ui::Single;
using td::menu2::EnergyHandler;

namespace {

// Used both to find the level in the config and to read its stars, score and passed flag from the
// profile.
constexpr std::uint32_t LOC = 0, LEVEL = 4;

}  // namespace

// Puts a Main on the stage and drives one battle at a time through `game`. The helpers act on
// process-wide objects such as the current map, the wave manager and the wallet, so those that
// touch the battle need begin() first. A test that plays several battles has to stop, destroy,
// detach and release each one before the next begin(), which overwrites the pointer.
class BattleRootTest : public AppFixture {
public:
    BattleRootTest() {
        td::parser::ConfigParser::useEmbeddedDocument();
        td::profile::ProfileHandler::connectConfig();
        td::parser::ConfigParser::getInstance();
        // The atlas layouts of the asset tree give the mobs their frame counts.
        qvtest::addAssetTreeLayouts();
        main = std::make_shared<Main>(Main::Hooks{});
        stage->addChild(main);
        auto& links = td::game::ui::BattleLinks::get();
        // The links out of the battle are replaced by recorders, so a test can check which window
        // was asked for without one being built.
        links.levelDialog = [this](Single&) { calls.push_back("levelDialog"); };
        links.energyWindow = [this](Single&) { calls.push_back("energyWindow"); };
        links.shop = [this](Single&, std::uint32_t) { calls.push_back("shop"); };
        td::game::TowerDispatcher::getInstance()->addEventListener(
            td::menu2::campaign::LevelEvent::END_GAME, this, [this](platform::Event& e) {
                auto* le = dynamic_cast<td::menu2::campaign::LevelEvent*>(&e);
                // An event that is not a LevelEvent is recorded as a loss.
                ends.push_back(le && le->isWin());
            });
        td::game::TowerDispatcher::getInstance()->addEventListener(
            td::game::GameEvent::GAME_OVER, this, [this](platform::Event&) { ++fallsHeard; });
    }
    ~BattleRootTest() override {
        // Still set when a failed assertion made a test return early; the battle is then taken
        // down here, before the members and the base fixture's stage go. Tests that finish
        // normally have released it already.
        if (game) {
            game->stop();
            game->destroy();
        }
    }

    // Reseeds the random source so that each battle starts from the same state, whatever ran
    // before it. An ASSERT in here leaves this function alone, so callers check HasFatalFailure()
    // before they use `game`.
    void begin(bool survival = false) {
        platform::Random::seedAll(11);
        // Mode 1 of the level is survival, mode 0 the ordinary run.
        auto level =
            td::parser::ConfigParser::getInstance().getLocations()[LOC]->getLevel(LEVEL, survival ? 1 : 0);
        ASSERT_TRUE(level);
        td::game::mobs::MobUtils::initTexturePack(*level);
        game = std::make_shared<Single>();
        game->createFields();
        game->initialize(LOC, level);
        ASSERT_TRUE(game->isReady());
        main->addChild(game);
        game->start();
    }
    void seconds(double s) { source->advanceSeconds(s); }
    void startWaves() {
        auto& waves = td::game::wave::WaveManager::getInstance();
        waves.start();
        waves.startNextWave();
    }
    // Looked up anew on each call, so after a restart a test sees the gate the map holds now and
    // not one kept from the old run.
    std::shared_ptr<td::game::towers::base::Gate> gate() {
        return td::game::maps::Map::getInstance()->getTowers()->getBase()->getGate();
    }
    // A hit of `damage` on the gate, as a landing shot deals it.
    void hitGate(double damage) {
        auto g = gate();
        auto shot = td::game::Pool::getInstance().getShot(0, g->getTargetX(), g->getTargetY(), damage, g);
        shot->release();  // lands at once
    }
    // The gate falls: its crash clip runs to its end, which reports the fall.
    void breakGate() {
        const int before = fallsHeard;
        hitGate(gate()->getHp() + 1);
        // The hit exceeds the gate's hit points by one. The wait ends when the fall is reported or
        // after 600 frames, ten seconds at 60 a second, so a missing report fails the test and
        // does not hang it.
        for (int f = 0; f < 600 && fallsHeard == before; ++f) frames();
        ASSERT_GT(fallsHeard, before) << "the gate's crash clip never ended";
    }
    // The run's remaining mobs leave the field (as killed or through to the end).
    void lastMobsGo() {
        // Clamped at zero before the cast, since a negative count would become a huge unsigned
        // number.
        td::game::maps::Map::getInstance()->getMobs()->countGone(
            static_cast<std::uint32_t>(std::max<std::int64_t>(game->getAllMobCount(), 0)));
    }
    void energy(std::uint32_t units) {
        // The meter is filled and then drained one unit at a time, so a request above a full meter
        // just leaves it full.
        auto& meter = EnergyHandler::getInstance();
        meter.refill();
        while (meter.getEnergy() > units) meter.takeOne();
    }
    void rubies(std::int32_t n) {
        auto& wallet = td::RubyManager::getInstance();
        // The wallet takes a change, not a total: to reach 500 from 700 this passes -200.
        wallet.increase(n - static_cast<std::int32_t>(wallet.getRubies()), "test", "test", false);
    }
    std::uint32_t modeRubies() const { return game->getLevel()->getMode()->getRubies(); }
    std::uint32_t price() const {
        // A price of zero in the mode means that the default applies.
        const auto p = game->getLevel()->getMode()->getSaveMe();
        return p ? p : Single::DEFAULT_SAVE_ME;
    }

    std::shared_ptr<Main> main;
    std::shared_ptr<Single> game;
    std::vector<std::string> calls;
    // One entry for each END_GAME heard, true for a win; tests clear it before a run.
    std::vector<bool> ends;
    // Never set back to zero, so tests compare it with a value read earlier.
    int fallsHeard = 0;
};

// Every way a run ends, from a fresh slot with 500 rubies and 3 energy units.
TEST_F(BattleRootTest, TheEndsOfARunPayAndStoreWhatTheyShould) {
    enum class End { Won, Failed, Survival, None };
    struct Case {
        const char* what;
        bool survival;
        std::function<void(BattleRootTest&)> play;
        // Chooses which dialog is expected and closed after the run; None means that the run was
        // left without one.
        End end;
        std::uint32_t stars;  // stored after the run
        bool paid;            // the save-me offer was paid for
        std::uint32_t energyAfter;
        bool lastLevelWin;
    };
    const std::vector<Case> cases = {
        {"the last mob goes: won with the gate whole", false,
         [](BattleRootTest& t) {
             t.startWaves();
             t.seconds(2);
             t.lastMobsGo();
             EXPECT_TRUE(t.game->isWinPending());
             // A win is first pending and shows its dialog after a delay, which 1.1 seconds
             // outlasts.
             t.seconds(1.1);
         },
         End::Won, 3, false, 3, true},
        {"won with the gate at 40 %: one star", false,
         [](BattleRootTest& t) {
             t.startWaves();
             t.hitGate(t.gate()->getMaxHp() * 0.7);
             t.lastMobsGo();
             t.seconds(1.1);
         },
         End::Won, 1, false, 3, true},
        {"gate falls and the last mob goes on the same tick, offer declined", false,
         [](BattleRootTest& t) {
             t.startWaves();
             t.breakGate();
             // No frame passes between the end of breakGate() and this call, so the fall and the
             // last mob's going are both waiting when the next step comes. The save-me offer has
             // to take precedence.
             t.lastMobsGo();
             EXPECT_TRUE(t.game->isSaveMePending());
             t.seconds(1.1);
             ASSERT_TRUE(t.game->getSaveMeDialog()->isShown());
             t.game->getSaveMeDialog()->pressQuit();
             t.seconds(0.6);
         },
         End::Failed, 0, false, 2, false},
        {"gate falls and the last mob goes on the same tick, offer paid: the win follows", false,
         [](BattleRootTest& t) {
             t.startWaves();
             t.breakGate();
             t.lastMobsGo();
             t.seconds(1.1);
             ASSERT_TRUE(t.game->getSaveMeDialog()->isShown());
             EXPECT_FALSE(t.game->isEnded()) << "the win waits for the answer";
             t.game->getSaveMeDialog()->pressRestore();
             // The restore needs time to take effect before the gate is read. The second wait then
             // lets the held-back win through, and as the gate is whole again it earns three
             // stars.
             t.seconds(0.6);
             EXPECT_EQ(t.gate()->getHp(), t.gate()->getMaxHp());
             t.seconds(1.1);
         },
         End::Won, 3, true, 3, true},
        {"quit while the win is pending: nothing is credited", false,
         [](BattleRootTest& t) {
             t.startWaves();
             t.lastMobsGo();
             // Opened without a step in between, while the win is still waiting out its delay.
             t.game->showMenu();
             t.seconds(0.6);
             t.game->getPauseMenu()->pressQuit();
             // Longer than the win's delay, so a win that survived the quit would show up in the
             // checks as rubies, stars or a passed level.
             t.seconds(2);
         },
         End::None, 0, false, 2, false},
        {"survival: the gate falls, the offer is declined", true,
         [](BattleRootTest& t) {
             // Unlike the ordinary loss above, this one takes no energy: the meter stays at 3.
             t.startWaves();
             t.seconds(20);
             td::game::maps::Map::getInstance()->getMobs()->killAll();
             t.breakGate();
             t.seconds(1.1);
             t.game->getSaveMeDialog()->pressQuit();
             t.seconds(0.6);
         },
         End::Survival, 0, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one process-wide profile, wallet and meter. The profile is wiped first
        // and the known amounts set on top, so that no case sees what the one before it earned.
        td::profile::ProfileHandler::getInstance().clean();
        rubies(500);
        energy(3);
        ends.clear();
        begin(c.survival);
        if (HasFatalFailure()) return;
        c.play(*this);
        auto& stats = td::game::Stats::getInstance();
        // Read when the run has ended but its dialog is still open, then compared after two more
        // seconds to show that neither value moved on.
        const auto time = stats.getTime();
        const auto score = stats.getScore();
        auto& profile = td::profile::ProfileHandler::getInstance();
        auto& wallet = td::RubyManager::getInstance();
        // The total is built up alongside the run: 500, less the price if the offer was paid, plus
        // whatever the reached end should pay.
        std::int64_t expected = 500 - (c.paid ? static_cast<std::int64_t>(price()) : 0);
        if (c.end == End::Won) {
            ASSERT_TRUE(game->getWinDialog()->isShown());
            EXPECT_EQ(game->getWinDialog()->getStarsShown(), c.stars);
            // The gold bonus: the gold in hand and the coins still lying on the field.
            const std::int64_t gold =
                td::game::ResourceManager::getInstance().getResource(td::game::ResourceManager::GOLD) +
                static_cast<std::int64_t>(td::game::maps::Map::getInstance()->getMobs()->getGold());
            // Without gold the bonus would add nothing and the sum below would not test it.
            EXPECT_GT(gold, 0);
            expected += Single::winRubies(modeRubies(), c.stars, false, 0) + gold;
            game->getWinDialog()->pressContinue();
        } else if (c.end == End::Failed) {
            ASSERT_TRUE(game->getFailDialog()->isShown());
            game->getFailDialog()->pressQuit();
        } else if (c.end == End::Survival) {
            ASSERT_TRUE(game->getSurvivalDialog()->isShown());
            // The score has to be in the profile while the dialog is still open, not once it is
            // left.
            EXPECT_EQ(profile.getLevelScore(LOC, LEVEL), score);
            expected += Single::survivalRubies(score);
            game->getSurvivalDialog()->pressQuit();
        }
        seconds(2);
        EXPECT_EQ(wallet.getRubies(), expected);
        EXPECT_EQ(profile.isLevelPassed(LOC, LEVEL), c.end == End::Won);
        EXPECT_EQ(profile.getLevelStars(LOC, LEVEL), c.stars);
        EXPECT_EQ(EnergyHandler::getInstance().getEnergy(), c.energyAfter);
        // The default passed is the opposite of the expected value, so a key that was never
        // written fails the check.
        EXPECT_EQ(td::GlobalProfile::getInstance().getBoolean("lastLevelWin", !c.lastLevelWin),
                  c.lastLevelWin);
        // Exactly one end is reported for each run, also where the dialog came late; a quit counts
        // as a loss.
        EXPECT_EQ(ends, std::vector<bool>{c.lastLevelWin});
        if (c.end != End::None) {
            EXPECT_EQ(stats.getTime(), time) << "the statistics stopped once";
            EXPECT_EQ(stats.getScore(), score);
        }
        EXPECT_FALSE(main->isPaused());
        game->stop();
        game->destroy();
        game->removeFromParent();
        game.reset();
    }
}

// Checks static functions with plain numbers, so no battle is begun.
TEST_F(BattleRootTest, RewardsAndStarsByTheRules) {
    // Two stars of three pay two thirds of the mode's rubies: 30 x 2 / 3 = 20.
    EXPECT_EQ(Single::winRubies(30, 2, false, 0), 20u);
    EXPECT_EQ(Single::winRubies(30, 0, false, 0), Single::MIN_RUBIES);
    EXPECT_EQ(Single::winRubies(30, 3, true, 2), 10u);
    EXPECT_EQ(Single::winRubies(30, 3, true, 3), 2u);  // 1.5 rounded up
    EXPECT_EQ(Single::winRubies(9, 2, true, 2), 0u);
    // The minimum paid for no stars is no floor for the other results: a third of one ruby comes
    // to 0 here.
    EXPECT_EQ(Single::winRubies(1, 1, false, 0), 0u);
    // The four values fit the square root of the score divided by 30 and rounded, but at least 1:
    // 44 / 30 is 1.47 and gives 1, 45 / 30 is 1.5 and gives 2, 105 / 30 is 3.5 and gives 4.
    EXPECT_EQ(Single::survivalRubies(0), 1u);
    EXPECT_EQ(Single::survivalRubies(44 * 44), 1u);
    EXPECT_EQ(Single::survivalRubies(45 * 45), 2u);
    EXPECT_EQ(Single::survivalRubies(105 * 105), 4u);
    EXPECT_EQ(Single::starsFor(95, 100), 3u);
    EXPECT_EQ(Single::starsFor(10, 100), 0u);
    // Half of the hit points still earns two stars; one point less, in the next line, earns one.
    EXPECT_EQ(Single::starsFor(50, 100), 2u);
    EXPECT_EQ(Single::starsFor(49, 100), 1u);
    // A maximum of zero has to give no stars and not a division by zero.
    EXPECT_EQ(Single::starsFor(1, 0), 0u);
}

// The pause menu's restart: before the first wave free, after it one unit of at least two.
TEST_F(BattleRootTest, RestartInPlaceLeavesNothingOfTheOldRun) {
    struct Case {
        const char* what;
        bool wavesStarted;
        std::uint32_t units;
        // False when the energy is too low: the energy window is asked for and the run stays as it
        // was.
        bool restarts;
        std::uint32_t unitsAfter;
    };
    for (const Case& c : {Case{"before the first wave, 1 unit", false, 1, true, 1},
                          Case{"after the first wave, 2 units", true, 2, true, 1},
                          Case{"after the first wave, 1 unit", true, 1, false, 1}}) {
        SCOPED_TRACE(c.what);
        calls.clear();
        energy(c.units);
        begin();
        if (HasFatalFailure()) return;
        if (c.wavesStarted) {
            startWaves();
            seconds(3);
        }
        // The number the restarted run has to show again, read before the menu opens.
        const auto mobs = game->getAllMobCount();
        // Switched on so that the restart has a double speed to take back.
        main->speedUp();
        game->showMenu();
        // Gives the menu time to open before its button is pressed; the same wait below lets it
        // close.
        seconds(0.6);
        game->getPauseMenu()->pressRestart();
        seconds(0.6);
        EXPECT_EQ(EnergyHandler::getInstance().getEnergy(), c.unitsAfter);
        if (c.restarts) {
            EXPECT_FALSE(main->isSpeededUp()) << "double speed off";
            EXPECT_FALSE(game->areWavesStarted());
            EXPECT_EQ(game->getAllMobCount(), mobs);
            EXPECT_TRUE(td::game::maps::Map::getInstance()->getMobs()->getMobList().empty());
            EXPECT_FALSE(main->isPaused());
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{"energyWindow"});
            // A refused restart does not close the menu, so the test does it before taking the
            // battle down.
            game->hideMenu();
            seconds(0.6);
        }
        game->stop();
        game->destroy();
        game->removeFromParent();
        game.reset();
    }
}

// Restart and quit while mobs fire at a gate on 1 hit point: nothing of that run, no fall, no
// offer and no loss, reaches the next run or the menu.
TEST_F(BattleRootTest, RestartAndQuitUnderFireLeaveNothingBehind) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "restart");
        energy(3);
        rubies(500);
        ends.clear();
        begin();
        if (HasFatalFailure()) return;
        startWaves();
        // Undefended: the mobs reach the gate and fire at it.
        for (int f = 0; f < 60 * 300 && gate()->getHp() >= gate()->getMaxHp(); ++f) frames();
        // The loop also ends after 60 x 300 = 18,000 frames, five minutes of stepped time. Going
        // on with an untouched gate would prove nothing.
        ASSERT_LT(gate()->getHp(), gate()->getMaxHp()) << "no mob ever fired at the gate";
        // Leaves exactly one hit point, so a single leftover shot that landed would be enough to
        // bring the gate down.
        hitGate(gate()->getHp() - 1);
        EXPECT_EQ(gate()->getHp(), 1);
        const auto flying = td::game::maps::Map::getInstance()->getTowers()->getShots().size();
        if (quit) {
            // The screen root fades out over the battle, which runs on beneath, then stops it.
            game->quit();
            seconds(Main::FADE_TIME);
            game->stop();
        } else {
            game->restart();
        }
        EXPECT_TRUE(td::game::maps::Map::getInstance()->getTowers()->getShots().empty())
            << flying << " shots were in flight";
        // Read after the stop or restart, so what happened during the fade is not counted; from
        // here on the number must stay put.
        const int falls = fallsHeard;
        // Well past the 1.1 seconds in which the other tests see a pending offer or win appear.
        seconds(5);
        EXPECT_EQ(fallsHeard, falls);
        EXPECT_FALSE(game->isSaveMePending());
        EXPECT_FALSE(game->getSaveMeDialog()->isShown());
        EXPECT_FALSE(game->isEnded());
        // restart() and quit() are called directly here and not through the pause menu, whose
        // buttons cost a unit in the other tests, so the meter stays at 3.
        EXPECT_EQ(EnergyHandler::getInstance().getEnergy(), 3u);
        EXPECT_EQ(td::RubyManager::getInstance().getRubies(), 500u);
        if (quit) {
            EXPECT_EQ(ends, std::vector<bool>{false});
        } else {
            // The restarted run has a whole gate, and a restart is not reported as the end of a
            // game.
            EXPECT_EQ(gate()->getHp(), gate()->getMaxHp());
            EXPECT_TRUE(ends.empty());
        }
        game->stop();
        game->destroy();
        game->removeFromParent();
        game.reset();
        // The map object outlives the battle, but it must not keep the battle's picture.
        EXPECT_FALSE(td::game::maps::Map::getInstance()->getMapImage());
    }
}

// Shots that would kill every mob on the field are in flight when the run stops: by the pause
// menu's restart, and by its quit, which the screen root carries out (its fade, then the stop
// and the destruction of the battle). None of them lands: no hit, no kill, no silver, no
// achievement progress, nothing written to the profile.
TEST_F(BattleRootTest, NothingIsEarnedOnceARunStops) {
    auto level = td::parser::ConfigParser::getInstance().getLocations()[LOC]->getLevel(LEVEL, 0);
    ASSERT_TRUE(level);
    td::game::mobs::MobUtils::initTexturePack(*level);
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "restart");
        energy(3);
        // The screen root that makes the battle and takes it down again.
        main->removeFromParent();
        // The battle comes from Main's own hooks and not from begin(), because the quit under test
        // is carried out by Main, which has to hold the battle it takes down.
        Main::Hooks hooks;
        hooks.makeGame = [] { return std::make_shared<Single>(); };
        hooks.firstLevel = [level] { return std::make_pair(LOC, level); };
        hooks.isSecond = [] { return false; };
        main = std::make_shared<Main>(hooks);
        stage->addChild(main);
        // Makes the battle through the hooks, so getGame() is asked after it.
        main->endGameLoading();
        game = main->getGame();
        ASSERT_TRUE(game && game->isReady());
        startWaves();
        auto& field = *td::game::maps::Map::getInstance()->getMobs();
        // Waits for two mobs, at most 60 x 30 frames or thirty seconds.
        for (int f = 0; f < 60 * 30 && field.getMobList().size() < 2; ++f) frames();
        // A copy of the list, so the mobs can still be compared after the field has let go of
        // them.
        const auto mobs = field.getMobList();
        ASSERT_GE(mobs.size(), 2u) << "no mobs came";
        // From far off, so that they are still flying when the run stops.
        for (const auto& mob : mobs)
            field.addShot(td::game::Pool::getInstance().getShot(0, mob->getX(), mob->getY() + 3000,
                                                                mob->getHp() * 10, mob));
        // One shot for each mob and no others, so none has landed yet; each carries ten times its
        // target's hit points.
        ASSERT_EQ(td::game::maps::Map::getInstance()->getTowers()->getShots().size(), mobs.size());
        std::vector<double> hp;
        for (const auto& mob : mobs) hp.push_back(mob->getHp());
        // Achievement progress as plain pairs of id and progress, so that two snapshots can be
        // compared by value.
        auto progress = [] {
            std::vector<std::pair<std::uint32_t, std::uint32_t>> list;
            for (const auto& record : td::profile::ProfileHandler::getInstance().getProfile().getAchieves())
                list.emplace_back(record->getId(), record->getProgress());
            return list;
        };
        const auto before = progress();
        const std::uint32_t silver =
            td::game::ResourceManager::getInstance().getResource(td::game::ResourceManager::SILVER);
        std::uint32_t most = 0;
        td::game::TowerDispatcher::getInstance()->addEventListener(
            td::game::GameEvent::UPDATE_SILVER, this, [&most](platform::Event&) {
                // Keeps the highest amount seen at any update, because a payment followed by a
                // reset would not show in a single reading at the end.
                most = std::max(most, td::game::ResourceManager::getInstance().getResource(
                                          td::game::ResourceManager::SILVER));
            });
        game->showMenu();
        seconds(0.6);
        if (quit) {
            game->getPauseMenu()->pressQuit();
            // A little longer than the fade, so that Main has had its step to take the battle
            // down.
            seconds(Main::FADE_TIME + 0.1);
            EXPECT_FALSE(main->getGame()) << "the screen root has taken the battle down";
        } else {
            game->getPauseMenu()->pressRestart();
            seconds(0.6);
            EXPECT_FALSE(game->areWavesStarted());
        }
        // The listener holds a reference to `most`, which ends with this pass of the loop, so it
        // has to go before that.
        td::game::TowerDispatcher::getInstance()->removeEventListener(td::game::GameEvent::UPDATE_SILVER,
                                                                      this);
        for (std::size_t i = 0; i < mobs.size(); ++i) EXPECT_EQ(mobs[i]->getHp(), hp[i]) << "mob " << i;
        // Silver may drop, as when a new run sets it afresh; what must not happen is a rise above
        // the amount held before.
        EXPECT_LE(most, silver) << "silver paid after the run stopped";
        EXPECT_EQ(progress(), before);
        EXPECT_TRUE(td::menu2::achievs::AchievManager::getInstance().getPending().empty());
        // After a quit Main has already taken the battle down; after a restart a new run is going
        // and is ended here.
        if (!quit) {
            EXPECT_TRUE(td::game::maps::Map::getInstance()->getTowers()->getShots().empty());
            game->stop();
            game->destroy();
            game->removeFromParent();
        }
        // Released in both cases, so that the fixture's destructor does not stop the battle a
        // second time.
        game.reset();
    }
}

// Layers made by other parts of the battle hear the end of every run through their stop hook:
// a restart (another run follows) and the end of the battle.
TEST_F(BattleRootTest, TheEndOfEveryRunReachesTheHookedLayers) {
    std::vector<bool> heard;
    // The flag tells the hook whether another run follows: true for a restart, false for the final
    // stop.
    td::game::BattleRun::addStopHook("road", [&](bool restart) { heard.push_back(restart); });
    begin();
    if (HasFatalFailure()) return;
    game->restart();
    EXPECT_EQ(heard, std::vector<bool>{true});
    game->stop();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // The hook refers to the local list and is registered outside the battle, so it is removed
    // before the test returns.
    td::game::BattleRun::removeStopHook("road");
    game->destroy();
    game.reset();
    EXPECT_EQ(heard.size(), 2u);
}
