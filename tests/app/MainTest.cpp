/*
 * Takes the screen root through launch, battle, return to the menu, failures and key presses, with
 * hooks and fakes that append to one shared log so that whole sequences can be compared. A
 * transition is stepped by hand: a level event is dispatched, 31 frames let the fade end,
 * storyLoaded() runs the callback kept by the loadStory hook, and loaded() on the fake gate runs
 * the one kept by its close(). That order is binding, because each callback is handed over only by
 * the step before it. Tests clear the log between phases to compare just the part they are about.
 */
#include <SDL_keycode.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/log/Log.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeRatingPrompt.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/GameEvent.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/WinDialog.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/StoryTemplate.h"
#include "td/utils/EnterFrameManager.h"

using Log = std::vector<std::string>;
using td::parser::LevelTemplate;
using td::parser::StoryTemplate;

namespace {

class FakeCampaign : public td::menu2::campaign::Campaign {
public:
    explicit FakeCampaign(Log& log) : log_(log) {}
    void prepare() override { log_.push_back("campaign.prepare"); }

private:
    Log& log_;
};

class FakeMenu2 : public td::menu2::Menu2 {
public:
    explicit FakeMenu2(Log& log) : log_(log), campaign_(std::make_shared<FakeCampaign>(log)) {}
    void refreshMap() override { log_.push_back("menu2.refreshMap"); }
    std::shared_ptr<td::menu2::campaign::Campaign> getCampaign() const override { return campaign_; }

private:
    Log& log_;
    std::shared_ptr<FakeCampaign> campaign_;
};

class FakeMenu : public td::menu::Menu {
public:
    // The shell is added as a child besides being kept as a member, so it joins and leaves the
    // stage together with the menu.
    explicit FakeMenu(Log& log) : log_(log), menu2_(std::make_shared<FakeMenu2>(log)) { addChild(menu2_); }
    void notifyEnd() override { log_.push_back("menu.notifyEnd"); }
    // Logs in place of the base teardown; whether the root has let go of the menu is read from
    // main->getMenu().
    void destroy() override { log_.push_back("menu.destroy"); }
    void back() override { log_.push_back("menu.back"); }
    std::shared_ptr<td::menu2::Menu2> getMenu2() const override { return menu2_; }

protected:
    // The menu's own start sequence is not what these tests look at.
    void onAddedToStage() override {}

private:
    Log& log_;
    std::shared_ptr<FakeMenu2> menu2_;
};

class FakeGame : public td::game::ui::Single {
public:
    explicit FakeGame(Log& log) : log_(log) {}
    void createFields() override { log_.push_back("game.createFields"); }
    void initialize(std::uint32_t locId, std::shared_ptr<LevelTemplate> level) override {
        // The base call is kept so that the battle screen really holds its location and level; the
        // log line is an addition.
        Single::initialize(locId, level);
        // A null level is logged as 99, an id that no level in these tests has, so it cannot be
        // mistaken for a real one.
        log_.push_back("game.initialize " + std::to_string(locId) + " " +
                       std::to_string(level ? level->getId() : 99));
    }
    // start, stop and destroy log without calling the base, so no battle runs and just the order
    // of the calls is observed.
    void start() override { log_.push_back("game.start"); }
    void stop(bool) override { log_.push_back("game.stop"); }
    void destroy() override { log_.push_back("game.destroy"); }
    void showMenu() override {
        log_.push_back("game.showMenu");
        // The base still opens the real pause window, which the tests about pausing and the back
        // key depend on.
        Single::showMenu();
    }
    void hideMenu() override {
        log_.push_back("game.hideMenu");
        Single::hideMenu();
    }

private:
    Log& log_;
};

class FakeGate : public td::gate::Gate {
public:
    explicit FakeGate(Log& log) : log_(log) {}
    void close(Func func, std::shared_ptr<StoryTemplate> story, bool waiting, std::uint32_t locId,
               std::shared_ptr<LevelTemplate> level) override {
        log_.push_back(std::string("gate.close ") + (level ? "level" : "menu") + " story " +
                       (story ? std::to_string(story->getId()) : "none") + (waiting ? " waiting" : "") +
                       " loc " + std::to_string(locId));
        // The callback is kept and not run, which leaves the transition standing between the
        // battle and the menu until the test calls loaded().
        pending = std::move(func);
    }
    void open(Func func) override {
        log_.push_back("gate.open");
        // Runs the callback within the call, so what it logs follows "gate.open" directly, as
        // "game.start" does at the start of a level.
        if (func) func();
    }
    // The level's assets are in.
    void loaded() {
        // The callback is moved out and the member emptied before the call. If the callback closes
        // the gate again, the new pending function is kept; emptying afterwards would drop it.
        auto f = std::move(pending);
        pending = nullptr;
        if (f) f();
    }
    Func pending;

private:
    Log& log_;
};

// Builds a level with modes 0 and 1 and selects 0. The modes have to be added before selectMode;
// StoryChoice later switches to mode 1 for its survival row. Null stories mean the level has none
// of its own.
std::shared_ptr<LevelTemplate> level(std::uint32_t id, std::shared_ptr<StoryTemplate> start = nullptr,
                                     std::shared_ptr<StoryTemplate> end = nullptr) {
    auto l = std::make_shared<LevelTemplate>(id, 1, td::game::maps::Coordinate(0, 0));
    l->addMode(
        std::make_shared<td::parser::ModeTemplate>(0, std::nullopt, std::vector<std::uint32_t>{}, 100));
    l->addMode(
        std::make_shared<td::parser::ModeTemplate>(1, std::nullopt, std::vector<std::uint32_t>{}, 100));
    l->setStoryStart(std::move(start));
    l->setStoryEnd(std::move(end));
    l->selectMode(0);
    return l;
}

std::shared_ptr<StoryTemplate> story(std::uint32_t id) {
    return std::make_shared<StoryTemplate>(id, id, id);
}

}  // namespace

class MainTest : public AppFixture {
protected:
    // Returns a fresh set by value, so a test can replace one entry, for example with one that
    // throws, before it builds its own Main. The lambdas capture the fixture and read its members
    // when they are called, not when the set is made.
    Main::Hooks hooks() {
        Main::Hooks h;
        h.createGameServices = [this] { log.push_back("gameServices"); };
        h.createConfig = [this] { log.push_back("config"); };
        h.createProfile = [this] { log.push_back("profile"); };
        h.selectProfile = [this](std::uint32_t s) { log.push_back("select " + std::to_string(s)); };
        h.createShop = [this] { log.push_back("shop"); };
        h.setUpRating = [this] { log.push_back("rating"); };
        h.makeMenu = [this] {
            log.push_back("menu.new");
            return std::make_shared<FakeMenu>(log);
        };
        h.makeGame = [this] {
            log.push_back("game.new");
            return std::make_shared<FakeGame>(log);
        };
        h.gate = [this] { return gate; };
        // Logs the chosen story and keeps the completion callback for storyLoaded(), so the
        // loading lasts as long as the test wants. A null story is logged as "none".
        h.loadStory = [this](const std::shared_ptr<StoryTemplate>& s, std::function<void()> done) {
            log.push_back("story " + (s ? std::to_string(s->getId()) : std::string("none")));
            storyDone = std::move(done);
        };
        h.firstLevel = [this]() -> std::pair<std::uint32_t, std::shared_ptr<LevelTemplate>> {
            return {0, first};
        };
        h.randomStories = [this] { return randomStories; };
        // Read when the hook is called, so a test that wants a first launch must set second to
        // false before launch().
        h.isSecond = [this] { return second; };
        h.snapshotAchievements = [this] { log.push_back("achievements.snapshot"); };
        h.saveAchievementSteps = [this] { log.push_back("achievements.steps"); };
        return h;
    }

    // Initialisation has run by the time this returns, so tests can check the log at once or clear
    // it before the part they look at.
    std::shared_ptr<Main> launch() {
        main = std::make_shared<Main>(hooks());
        stage->addChild(main);
        return main;
    }
    void dispatch(std::string_view type, std::uint32_t locId, std::shared_ptr<LevelTemplate> l,
                  bool win = false) {
        // The event lives on this stack frame, so its listeners must be done with it when
        // dispatchEvent returns. It goes through the shared dispatcher, the same way a real level
        // event reaches the root.
        td::menu2::campaign::LevelEvent e(type, locId, std::move(l), win);
        td::game::TowerDispatcher::getInstance()->dispatchEvent(e);
    }
    void storyLoaded() {
        // Emptied before the call, so that a non-empty storyDone afterwards means a further story
        // was asked for; LevelEventsOutOfTurnAreIgnored relies on this.
        auto done = std::move(storyDone);
        storyDone = nullptr;
        // A failed assertion here leaves this helper but not the calling test, which goes on with
        // its next line.
        ASSERT_TRUE(done);
        done();
    }
    bool key(std::int32_t code) { return stage->dispatchKey(platform::KeyboardEvent::KEY_DOWN, code); }
    FakeGame* game() { return dynamic_cast<FakeGame*>(main->getGame().get()); }

    // Declared ahead of gate, whose initialiser takes a reference to it, and therefore destroyed
    // after it.
    Log log;
    bool second = true;
    std::shared_ptr<FakeGate> gate = std::make_shared<FakeGate>(log);
    std::shared_ptr<LevelTemplate> first = level(0);
    // The ids 50 to 52 are far from the ids given to the levels' own stories, so a logged or
    // returned id tells which kind was chosen.
    std::vector<std::shared_ptr<StoryTemplate>> randomStories{story(50), story(51), story(52)};
    std::function<void()> storyDone;
    std::shared_ptr<Main> main;
};

TEST_F(MainTest, InitialisesInOrderAndOnALaterLaunchOpensTheMenu) {
    launch();
    // The menu is made before the profile slot is selected, while the shop and the rating prompt
    // wait until after the selection.
    EXPECT_EQ(log, (Log{"gameServices", "config", "profile", "menu.new", "select 0", "shop", "rating"}));
    EXPECT_TRUE(main->isInitialized());
    EXPECT_TRUE(main->isMenuAvailable());
    ASSERT_TRUE(main->getMenu());
    EXPECT_TRUE(main->getMenu()->isOnStage());
    EXPECT_TRUE(main->getEfm());
    EXPECT_EQ(Main::getInstance(), main);
}

TEST_F(MainTest, ThroughALevelAndBackToTheMenu) {
    launch();
    log.clear();
    auto l = level(3, story(10), story(11));
    dispatch("startGameEvent", 2, l);
    EXPECT_FALSE(main->isMenuAvailable());
    EXPECT_TRUE(main->getMenu());  // the menu stays during the fade
    // At 60 frames a second the 0.5 s fade takes 30 frames: 29 fall just short of it and the next
    // two pass its end.
    frames(29);
    EXPECT_TRUE(log.empty());
    frames(2);  // the 0.5 s fade has ended
    EXPECT_EQ(log, Log{"story 10"});
    storyLoaded();
    // The old menu is dropped as soon as the story is in, before the gate reports the level's
    // assets as loaded.
    EXPECT_FALSE(main->getMenu());
    const auto names = fakes.analytics->names();
    EXPECT_NE(std::find(names.begin(), names.end(), "level_start"), names.end());
    gate->loaded();
    // Story 10 is the level's own start story, hence "waiting". The achievements are recorded
    // before the battle is made, and the battle starts from the callback of the gate's opening.
    EXPECT_EQ(log, (Log{"story 10", "menu.destroy", "gate.close level story 10 waiting loc 2",
                        "achievements.snapshot", "game.new", "game.createFields", "game.initialize 2 3",
                        "gate.open", "game.start"}));
    ASSERT_TRUE(main->getGame());
    // The battle must be the last child, which draws it above the root's other children.
    EXPECT_EQ(main->getChildIndex(main->getGame().get()), main->numChildren() - 1);

    log.clear();
    main->speedUp();
    dispatch("endGameEvent", 2, l, true);
    frames(31);
    storyLoaded();
    gate->loaded();
    // The win picks end story 11. The battle is stopped, its achievement steps saved and its
    // screen destroyed before the gate closes, and the new menu is made in the callback that
    // loaded() runs. The gate gets location 0 and no level on the way to the menu.
    EXPECT_EQ(log, (Log{"story 11", "game.stop", "achievements.steps", "game.destroy",
                        "gate.close menu story 11 waiting loc 0", "menu.new", "menu.notifyEnd",
                        "campaign.prepare", "gate.open"}));
    EXPECT_FALSE(main->getGame());
    EXPECT_TRUE(main->isMenuAvailable());
    EXPECT_TRUE(main->getMenu()->isOnStage());
}

// The test tree has no asset files: a battle's atlases never load, and the real transition
// screen takes the player back to the menu with the problem reported.
TEST_F(MainTest, ALevelWhoseAssetsDoNotLoadLeadsBackToTheMenu) {
    // The real gate replaces the logging one, so the expected log further down has no gate lines.
    // The test keeps its own pointer to look at the loader afterwards.
    auto realGate = std::make_shared<td::gate::Gate>();
    auto h = hooks();
    h.gate = [realGate] { return realGate; };
    main = std::make_shared<Main>(h);
    stage->addChild(main);
    platform::log::Capture capture;
    log.clear();
    dispatch("startGameEvent", 0, level(3, story(10)));
    frames(31);
    storyLoaded();
    // Gives the real gate time on the frame clock to find the assets missing and lead back; no
    // loaded() call helps it along here.
    source->advanceSeconds(3);
    EXPECT_FALSE(main->getGame());
    EXPECT_TRUE(main->getMenu());
    EXPECT_TRUE(main->isMenuAvailable());
    // No "game.new" appears: the battle screen is not even made when its assets fail, and the menu
    // goes through the same return steps as after a battle.
    EXPECT_EQ(log, (Log{"story 10", "menu.destroy", "menu.new", "menu.notifyEnd", "campaign.prepare"}));
    EXPECT_TRUE(capture.contains("main", "did not load"));
    EXPECT_EQ(realGate->getLoader()->numChildren(), 0) << "no story is left up";
}

TEST_F(MainTest, TheReturnRaisesTheGlobalRubyEventBeforeTheCampaignIsPrepared) {
    launch();
    td::game::TowerDispatcher::getInstance()->addEventListener(
        td::game::GameEvent::GLOBAL_RUBY, [this](platform::Event&) { log.push_back("ruby"); });
    auto l = level(1);
    dispatch("startGameEvent", 0, l);
    frames(31);
    storyLoaded();
    gate->loaded();
    log.clear();
    dispatch("endGameEvent", 0, l, false);
    frames(31);
    storyLoaded();
    gate->loaded();
    // Compares the last three entries because the log also holds the story id, which is drawn at
    // random for a level without stories of its own.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (Log{"ruby", "campaign.prepare", "gate.open"}));
}

TEST_F(MainTest, TheFirstLaunchStartsTheFirstLevelWithoutMenuFadeOrStory) {
    second = false;
    launch();
    EXPECT_FALSE(main->getMenu());
    EXPECT_FALSE(main->isMenuAvailable());
    log.clear();
    // On a first launch the level waits for this call, which takes the place that the gate's
    // loaded callback has in an ordinary start.
    main->endGameLoading();
    EXPECT_EQ(log, (Log{"achievements.snapshot", "game.new", "game.createFields", "game.initialize 0 0",
                        "gate.open", "game.start"}));
    // The automatic first level is not reported as a level start, unlike one chosen from the menu.
    for (const auto& name : fakes.analytics->names()) EXPECT_NE(name, "level_start");
    // Its end leads to the menu like any other.
    log.clear();
    dispatch("endGameEvent", 0, first, false);
    frames(31);
    storyLoaded();
    gate->loaded();
    EXPECT_TRUE(main->getMenu());
}

TEST_F(MainTest, LevelEventsOutOfTurnAreIgnored) {
    launch();
    log.clear();
    // No battle is running yet, so this end event must be dropped without starting a transition.
    dispatch("endGameEvent", 0, level(1));
    dispatch("startGameEvent", 0, level(1));
    dispatch("startGameEvent", 0, level(2));  // a second tap during the fade
    frames(31);
    ASSERT_EQ(log.size(), 1u);  // one road, for the first start
    // rfind with position 0 is a prefix test. The id after "story " is left open because the level
    // has no start story and gets a random one.
    EXPECT_EQ(log[0].rfind("story ", 0), 0u);
    storyLoaded();
    gate->loaded();
    log.clear();
    dispatch("endGameEvent", 0, level(1));
    dispatch("endGameEvent", 0, level(1));  // the battle ends only once
    frames(31);
    storyLoaded();
    EXPECT_EQ(std::count(log.begin(), log.end(), "game.stop"), 1);
    // storyLoaded() emptied the callback, so a filled one here would mean that the second end
    // event had begun another transition.
    EXPECT_FALSE(storyDone);
}

TEST_F(MainTest, AnErrorDuringInitialisationIsReportedAndShownWithAWayOut) {
    auto h = hooks();
    // Profile creation is the third step, so the two before it are logged and nothing after it.
    h.createProfile = [] { throw std::runtime_error("profile folder unreadable"); };
    main = std::make_shared<Main>(h);
    stage->addChild(main);
    EXPECT_EQ(log, (Log{"gameServices", "config"}));  // the remaining steps are skipped
    EXPECT_FALSE(main->isInitialized());
    EXPECT_EQ(main->getStartupError(), "profile folder unreadable");
    // Asserted first because calling back() on an empty list is undefined.
    ASSERT_FALSE(fakes.analytics->events.empty());
    EXPECT_EQ(fakes.analytics->events.back().name, "error");
    auto panel = main->getChildByName("startupError");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isOnStage());
}

TEST_F(MainTest, TheErrorScreenFindsAFontInTheGamesOwnFontsFolder) {
    // No font registered yet; the folder holds a damaged file and a good one.
    const auto root = world.folder() / "assets";
    std::filesystem::create_directories(root / "fonts");
    std::ofstream(root / "fonts" / "broken.ttf") << "not a font";
    std::filesystem::copy_file("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                               root / "fonts" / "shipped.ttf");
    const std::string before = td::Resources::assetRoot();
    td::Resources::setAssetRoot(root.string());
    // Forgets fonts registered earlier, so that the error screen has to look for one in the folder
    // prepared above.
    platform::FontRegistry::resetInstance();
    struct Case {
        bool withFonts;
    };
    // The order of the two cases matters: the second one deletes the fonts folder that the first
    // one needs.
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.withFonts ? "fonts shipped" : "fonts folder empty");
        if (!c.withFonts) {
            std::filesystem::remove_all(root / "fonts");
            // Both singletons are renewed for the second pass. The registry would otherwise still
            // know the font found in the first, and a new Main is built further down.
            platform::FontRegistry::resetInstance();
            Main::resetInstance();
        }
        platform::log::Capture capture;
        auto h = hooks();
        h.createConfig = [] { throw std::runtime_error("config damaged"); };
        main = std::make_shared<Main>(h);
        stage->addChild(main);
        auto panel = std::dynamic_pointer_cast<platform::Sprite>(main->getChildByName("startupError"));
        ASSERT_TRUE(panel);
        std::shared_ptr<platform::TextField> text;
        // Searches the panel's direct children and keeps the last text field found, which is
        // enough to learn the font of the message.
        for (const auto& child : panel->children())
            if (auto t = std::dynamic_pointer_cast<platform::TextField>(child)) text = t;
        ASSERT_TRUE(text);
        EXPECT_EQ(platform::FontRegistry::instance().isRegistered(text->font()), c.withFonts);
        EXPECT_EQ(capture.contains("app", "no font"), !c.withFonts);
        // Takes the failed root off the shared stage before the next pass adds its own.
        main->removeFromParent();
    }
    platform::FontRegistry::resetInstance();
    // The asset root is process-wide state, so it is put back for the tests that follow.
    td::Resources::setAssetRoot(before);
}

TEST_F(MainTest, RatingPromptErrorsAreIgnored) {
    auto h = hooks();
    // A failure in this step is swallowed, whereas one in the profile step stops initialisation
    // and shows the error screen.
    h.setUpRating = [] { throw std::runtime_error("no store"); };
    main = std::make_shared<Main>(h);
    stage->addChild(main);
    EXPECT_TRUE(main->isInitialized());
}

TEST_F(MainTest, TheDefaultRatingSetUpConfiguresTheServiceAndRecordsALaunch) {
    auto h = hooks();
    h.setUpRating = Main::defaultHooks().setUpRating;
    main = std::make_shared<Main>(h);
    stage->addChild(main);
    ASSERT_TRUE(fakes.ratingPrompt->settings);
    const auto& s = *fakes.ratingPrompt->settings;
    EXPECT_EQ(s.androidStoreId, "air.com.halvern.Dravenhold");
    EXPECT_EQ(s.launchesUntilPrompt, 3);
    EXPECT_EQ(s.significantEventsUntilPrompt, 4);
    EXPECT_EQ(s.daysBeforeReminding, 1);
    EXPECT_FALSE(s.promptAutomatically);
    EXPECT_EQ(fakes.ratingPrompt->launches, 1);
}

TEST_F(MainTest, PauseIsOneFlagAndSpeedFollowsTheClock) {
    launch();
    main->pause();
    main->pause();
    // Two pauses and one unpause end up running, so pausing does not count its callers; a counter
    // would still stand at one here.
    main->unpause();
    EXPECT_FALSE(main->isPaused());
    EXPECT_FALSE(main->getEfm()->isPaused());
    main->speedUp();
    EXPECT_TRUE(main->isSpeededUp());
    EXPECT_EQ(main->getEfm()->getSpeed(), 2);
    main->slowDown();
    EXPECT_EQ(main->getEfm()->getSpeed(), 1);
}

// The battle sees the screen root only through its host: the same clock, pause and speed.
TEST_F(MainTest, TheBattleHostReachesTheScreenRootsClockPauseAndSpeed) {
    launch();
    auto& host = td::game::BattleHost::get();
    // Compares addresses: the host must hand out the root's own frame manager, not another one
    // that happens to run at the same speed.
    EXPECT_EQ(td::game::BattleHost::clock(), main->getEfm().get());
    host.pause();
    EXPECT_TRUE(main->isPaused());
    EXPECT_TRUE(host.isPaused());
    host.unpause();
    EXPECT_FALSE(main->isPaused());
    main->speedUp();
    EXPECT_TRUE(td::game::BattleHost::speededUp());
    host.slowDown();
    EXPECT_FALSE(main->isSpeededUp());
    EXPECT_EQ(td::game::BattleHost::fps(), Main::REAL_FPS);
}

TEST_F(MainTest, KeyTable) {
    // The two paused battles differ in who holds the pause: the battle's own pause menu, which the
    // back key may close, or something else, which it must leave alone.
    enum Situation { Menu, MenuPaused, Battle, BattlePausedByMenu, BattlePausedByDialog, Transition };
    struct Case {
        Situation situation;
        bool back;
        const char* expected;  // what the screens were asked, "" for nothing
    };
    // The rows with an empty expectation matter as much as the others. For example, the menu key
    // does nothing once the pause menu is up, while the back key closes it.
    const Case cases[] = {
        {Menu, true, "menu.back"},        {Menu, false, ""},
        {MenuPaused, true, ""},           {Battle, true, "game.showMenu"},
        {Battle, false, "game.showMenu"}, {BattlePausedByMenu, true, "game.hideMenu"},
        {BattlePausedByMenu, false, ""},  {BattlePausedByDialog, true, ""},
        {Transition, true, ""},
    };
    for (const Case& c : cases) {
        // Each row starts with a new root on an empty stage, so that no pause or window carries
        // over from the row before.
        Main::resetInstance();
        stage->removeChildren();
        log.clear();
        second = c.situation == Menu || c.situation == MenuPaused;
        launch();
        if (!second) main->endGameLoading();
        // Pausing the root directly, with no pause window open, is how a dialog's hold on the
        // pause is imitated.
        if (c.situation == MenuPaused || c.situation == BattlePausedByDialog) main->pause();
        if (c.situation == BattlePausedByMenu) main->getGame()->showMenu();
        if (c.situation == Transition) {  // between the battle's end and the new menu
            dispatch("endGameEvent", 0, first);
            frames(31);
            // Stops short of gate->loaded(), so the battle is gone and the next menu is not made
            // yet.
            storyLoaded();
        }
        log.clear();
        // The key counts as handled even in the rows where no screen is asked to do anything.
        EXPECT_TRUE(key(c.back ? SDLK_ESCAPE : SDLK_F1)) << "the system's handling is suppressed";
        const std::string got = log.empty() ? "" : log.front();
        EXPECT_EQ(got, c.expected) << "situation " << c.situation << (c.back ? " back" : " menu");
    }
    log.clear();
    // A key that is neither back nor menu is not consumed.
    EXPECT_FALSE(key(SDLK_a));
}

TEST_F(MainTest, BackTwiceInABattleOpensAndClosesThePauseWindow) {
    second = false;
    launch();
    main->endGameLoading();
    log.clear();
    key(SDLK_ESCAPE);
    EXPECT_TRUE(main->isPaused());
    // At 60 frames a second 36 frames are 0.6 s. A second press without this wait would reach a
    // window that does not take input yet.
    frames(36);  // the pause window takes touches once it has faded in
    key(SDLK_ESCAPE);
    frames(36);  // and resumes the game when it has faded out
    EXPECT_FALSE(main->isPaused());
    EXPECT_EQ(log, (Log{"game.showMenu", "game.hideMenu"}));
}

// An end window holding the pause keeps the back and menu keys from doing anything.
TEST_F(MainTest, KeysDoNothingWhileAnEndWindowHoldsThePause) {
    second = false;
    launch();
    main->endGameLoading();
    auto win = std::make_shared<td::game::ui::WinDialog>();
    main->getGame()->addChild(win);
    // Lets the end window come up fully before the key is pressed; its hold on the pause is what
    // the key handling has to respect.
    frames(36);
    log.clear();
    key(SDLK_ESCAPE);
    EXPECT_FALSE(main->getGame()->isMenuShown());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(main->isPaused());
    EXPECT_TRUE(win->isShown());
    win->destroy();
}

TEST_F(MainTest, BackDuringTheStartFadeStillActsOnTheMenu) {
    launch();
    dispatch("startGameEvent", 0, level(1));
    // Ten frames are well inside the 30 frames of the fade, when the menu is still present and
    // level events are already refused.
    frames(10);
    log.clear();
    key(SDLK_ESCAPE);
    EXPECT_EQ(log, Log{"menu.back"});
}

TEST_F(MainTest, RefreshMapOnlyWhileTheMenuShows) {
    launch();
    log.clear();
    main->refreshMap();
    EXPECT_EQ(log, Log{"menu2.refreshMap"});
    dispatch("startGameEvent", 0, level(1));
    log.clear();
    main->refreshMap();  // during the transition
    frames(31);
    storyLoaded();
    gate->loaded();
    log.clear();
    main->refreshMap();  // during the battle
    EXPECT_TRUE(log.empty());
}

TEST_F(MainTest, StoryChoice) {
    auto s = story(1), e = story(2);
    struct Case {
        const char* name;
        bool start, win, survival, hasStart, hasEnd;
        int expected;  // the story id, 0 for a random one
        bool waiting;
    };
    const Case cases[] = {
        {"start with a start story", true, false, false, true, true, 1, true},
        {"start without one", true, false, false, false, true, 0, false},
        {"survival ignores the start story", true, false, true, true, true, 0, false},
        {"won with an end story", false, true, false, true, true, 2, true},
        {"won without one", false, true, false, true, false, 0, false},
        {"lost", false, false, false, true, true, 0, false},
    };
    for (const Case& c : cases) {
        auto l = level(1, c.hasStart ? s : nullptr, c.hasEnd ? e : nullptr);
        l->selectMode(c.survival ? 1 : 0);
        // Starts as the opposite of the expected value, so a chooseStory that left the flag
        // unwritten would fail in every row.
        bool waiting = !c.waiting;
        // With 0.0 as the random number the first random story is taken, so a row that expects a
        // random one must get id 50.
        auto got = Main::chooseStory(c.start, c.win, *l, randomStories, 0.0, waiting);
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(got->getId(), c.expected ? static_cast<std::uint32_t>(c.expected) : 50u) << c.name;
        EXPECT_EQ(waiting, c.waiting) << c.name;
    }
}

TEST_F(MainTest, RandomStoriesAtTheEndsComeHalfAsOften) {
    auto l = level(1);
    struct Case {
        double r;
        std::uint32_t id;
    };
    // The ranges are 0.25, 0.5 and 0.25 wide, which is what rounding r times 2 to the nearest
    // index gives: 0.2499 becomes 0.4998 and then 0, 0.25 becomes 0.5 and then 1, and 0.75 becomes
    // 1.5 and then 2.
    for (const Case c : {Case{0.0, 50}, Case{0.2499, 50}, Case{0.25, 51}, Case{0.7499, 51}, Case{0.75, 52},
                         Case{0.9999, 52}}) {
        bool waiting = true;
        EXPECT_EQ(Main::chooseStory(true, false, *l, randomStories, c.r, waiting)->getId(), c.id) << c.r;
    }
    bool waiting = true;
    // With neither an own story nor a random one to draw from the result is null, and the waiting
    // flag must still be cleared.
    EXPECT_FALSE(Main::chooseStory(true, false, *l, {}, 0.5, waiting));
    EXPECT_FALSE(waiting);
}
