/*
 * Carries the game round its loop of menu, fade, story, transition screen and battle as a chain of
 * callbacks, where the end of one step starts the next. Being added to the stage runs the set-up
 * once, and an exception in it leads to an error screen. From then on, level events from the
 * dispatcher enter at onLevelEvent, which stores them in lastEvent_ for the later steps to read.
 * Screens and services are reached largely through hooks_, where an empty hook skips its step or
 * falls back to a default. Callbacks that outlast a step hold the root weakly, so they do nothing
 * once it is gone.
 */
#include "Main.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Analytics.h"
#include "Constants.h"
#include "LocNotifications.h"
#include "Push.h"
#include "StartupBase.h"
#include "platform/anim/TweenClock.h"
#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/Services.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/common/ui/Button.h"
#include "td/game/BattleHost.h"
#include "td/game/GameEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/GameHud.h"
#include "td/game/ui/Single.h"
#include "td/gate/Gate.h"
#include "td/gate/Story.h"
#include "td/menu/Menu.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/menu2/achievs/GameServicesHandler.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/menu2/shop/Shop.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/StoryTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/Singletons.h"

namespace {
// The root constructed last. The constructor records only this raw pointer; getInstance() turns it
// into a shared one on the first request.
Main* current = nullptr;

// A text of the current language.
std::string gameText(const std::string& key) {
    return td::Resources::getText(key);
}
}  // namespace

// A cache only: being weak, it does not keep the root alive after its parent lets it go.
std::weak_ptr<Main> Main::instance_;

// Tries the cached pointer first, then rebuilds it from the raw one. The result is null before a
// root exists and after it is destroyed, so callers must check it.
std::shared_ptr<Main> Main::getInstance() {
    if (auto m = instance_.lock()) return m;
    if (current) {
        auto m = current->self<Main>();
        instance_ = m;
        return m;
    }
    return nullptr;
}

void Main::resetInstance() {
    // Both have to be cleared: with the raw pointer left in place, the next getInstance() would
    // fill the cache again.
    current = nullptr;
    instance_.reset();
}

// A new root takes over from an older one, so the cache is emptied here; otherwise getInstance()
// would go on returning the older root while it lives. The rest of the set-up waits for the stage,
// because the game clock needs the stage's frames.
Main::Main(Hooks hooks) : hooks_(std::move(hooks)) {
    current = this;
    instance_.reset();
    td::utils::Singletons::enrol(&Main::resetInstance);
    Push::getInstance();
    LocNotifications::getInstance();
    addEventListener(platform::Event::ADDED_TO_STAGE, this, [this](platform::Event&) { onAddedToStage(); });
}

Main::~Main() {
    // A newer root may already have registered itself, and its pointer must survive the end of
    // this one.
    if (current == this) current = nullptr;
}

void Main::onAddedToStage() {
    // The root can be put on the stage more than once, but a second set-up would add the listeners
    // again and replace the clock that others already hold.
    if (added_) return;
    added_ = true;
    initialize();
}

// Runs the set-up steps in a fixed order and lets no exception out. Whoever adds the root to the
// stage therefore learns of a failure from isInitialized(), not from a throw.
void Main::initialize() {
    try {
        if (hooks_.createGameServices) hooks_.createGameServices();
        addEventListener(platform::KeyboardEvent::KEY_DOWN, this,
                         [this](platform::Event& e) { onKey(static_cast<platform::KeyboardEvent&>(e)); });
        // Without a placement hook the root stays at scale 1 in the corner (0, 0).
        float k = 1.f, vx = 0.f, vy = 0.f;
        if (hooks_.placement) hooks_.placement(k, vx, vy);
        setScale(k);
        setPosition(vx, vy);
        if (hooks_.createConfig) hooks_.createConfig();
        if (hooks_.createProfile) hooks_.createProfile();
        // Stays null when the root has no stage; the clock is then made without a source of
        // frames.
        std::shared_ptr<platform::EventDispatcher> frames;
        if (platform::Stage* s = stage()) frames = s->self<platform::Stage>();
        efm_ = std::make_shared<td::utils::EnterFrameManager>(frames,
                                                              hooks_.frameRate ? hooks_.frameRate() : 60);
        // Handed out before the menu is made, so whatever the menu builds finds the clock already
        // in place.
        if (hooks_.clockMade) hooks_.clockMade(efm_, frames);
        // On the very first launch no menu is made: the preloader calls endGameLoading() and the
        // player goes straight into a battle.
        if (hooks_.isSecond && hooks_.isSecond() && hooks_.makeMenu) {
            menu_ = hooks_.makeMenu();
            addChild(menu_);
            menuAvailable_ = true;
        }
        if (hooks_.selectProfile) hooks_.selectProfile(0);
        // The overlay covers the visible width, which is WIDTH less the offset on both sides. An
        // offset of -40, for example, gives a quad 80 units wider than WIDTH that starts at x =
        // -40. It joins the display tree only when a fade begins.
        black_ = platform::Quad::create(static_cast<float>(WIDTH) - 2.f * static_cast<float>(SCREEN_X_OFFSET),
                                        static_cast<float>(SCREEN_HEIGHT), 0x000000);
        black_->setPosition(static_cast<float>(SCREEN_X_OFFSET), static_cast<float>(DELTA_H));
        black_->setAlpha(0.f);
        std::weak_ptr<Main> weak = self<Main>();
        // Has to follow the making of efm_, which is passed on to the battle's host.
        connectBattle(weak);
        auto bus = td::game::TowerDispatcher::getInstance();
        // Builds the listener for either direction. An event of another class fails the cast and
        // is dropped, as is one that arrives after the root is gone.
        auto onLevel = [weak](bool start) {
            return [weak, start](platform::Event& e) {
                auto m = weak.lock();
                auto* le = dynamic_cast<td::menu2::campaign::LevelEvent*>(&e);
                if (m && le) m->onLevelEvent(start, le->getLocId(), le->getLevel(), le->isWin());
            };
        };
        bus->addEventListener(td::menu2::campaign::LevelEvent::START_GAME, std::weak_ptr<const void>(weak),
                              onLevel(true));
        bus->addEventListener(td::menu2::campaign::LevelEvent::END_GAME, std::weak_ptr<const void>(weak),
                              onLevel(false));
        if (hooks_.createShop) hooks_.createShop();
        if (hooks_.setUpRating) {
            // The rating prompt is optional; the game runs the same without it.
            try {
                // Has its own handlers because the outer ones would replace the whole game with
                // the error screen.
                hooks_.setUpRating();
            } catch (const std::exception& e) {
                platform::log::warn("main", std::string("cannot set up the rating prompt: ") + e.what());
            } catch (...) {
                platform::log::warn("main", "cannot set up the rating prompt: an unknown error");
            }
        }
        // Set last, so it is true only when no step above has thrown, the rating prompt excepted.
        initialized_ = true;
    } catch (const std::exception& e) {
        platform::log::error("main", std::string("the screen root cannot start: ") + e.what());
        Analytics::getInstance().trackException(e);
        showStartupError(e.what());
    } catch (...) {
        platform::log::error("main", "the screen root cannot start: an unknown error");
        const std::runtime_error unknown("unknown error");
        Analytics::getInstance().trackException(unknown);
        showStartupError(unknown.what());
    }
}

namespace {

// Any font will do for the start-up error: the game's own may be what failed to load. Without
// one registered, the first font file of the game's fonts folder that opens (jura first).
std::string errorScreenFont() {
    auto& fonts = platform::FontRegistry::instance();
    // A font that is already registered is preferred, since it needs no file access.
    if (fonts.isRegistered("jura")) return "jura";
    if (const auto families = fonts.families(); !families.empty()) return families.front();
    const std::string family = "error";
    const std::filesystem::path folder = td::Resources::resolvePath("fonts");
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error code overloads are used because this runs inside a catch block of initialize(),
    // where a new exception would escape. A folder that cannot be read just ends the loop with the
    // files found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (ext == ".otf" || ext == ".ttf" || ext == ".ttc") files.push_back(it->path());
    }
    // Puts files with the stem "jura" first and the rest in path order: arial.ttf, bebas.otf and
    // jura.ttf become jura.ttf, arial.ttf, bebas.otf. Sorting also makes the choice independent of
    // the order in which the system lists the folder.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        const bool aJura = a.stem() == "jura", bJura = b.stem() == "jura";
        return aJura != bJura ? aJura : a < b;
    });
    // A file that does not register is passed over and the next one tried.
    for (const auto& file : files)
        if (fonts.registerFont(family, file.string())) return family;
    platform::log::error("app", "no font to show the start-up error with in " + folder.string());
    return family;
}

}  // namespace

void Main::showStartupError(const std::string& message) {
    // An empty text is replaced, so getStartupError() has something to tell after every failed
    // start.
    startupError_ = message.empty() ? "unknown error" : message;
    // Whatever was made before the failing step is of no use now.
    if (menu_) {
        menu_->removeFromParent();
        menu_->destroy();
        menu_.reset();
    }
    // The level listeners may already be attached when a later step fails; with this flag down,
    // onLevelEvent() refuses a start.
    menuAvailable_ = false;
    const float w = static_cast<float>(WIDTH) - 2.f * static_cast<float>(SCREEN_X_OFFSET);
    const float x0 = static_cast<float>(SCREEN_X_OFFSET), y0 = static_cast<float>(DELTA_H);
    auto panel = platform::Sprite::create();
    auto back = platform::Quad::create(w, static_cast<float>(SCREEN_HEIGHT), 0x101820);
    back->setPosition(x0, y0);
    panel->addChild(back);
    const std::string font = errorScreenFont();
    auto text = platform::TextField::create(w - 80.f, 400.f, "The game could not start.\n\n" + startupError_,
                                            font, 30, 0xFFFFFF);
    text->setHAlign(platform::HAlign::Center);
    text->setVAlign(platform::VAlign::Center);
    text->setWordWrap(true);
    text->setAutoScale(true);
    // The text box leaves 40 units free on each side. Vertically it runs from 300 above the middle
    // to 100 below it, and the button starts at 160 below, which leaves a gap of 60.
    text->setPosition(x0 + 40.f, y0 + static_cast<float>(SCREEN_HEIGHT) / 2.f - 300.f);
    panel->addChild(text);
    auto quit = td::common::ui::Button::create();
    auto skin = platform::Quad::create(270.f, 80.f, 0xE95E53);
    quit->setUpSkin(skin);
    auto label = platform::TextField::create(270.f, 80.f, "Quit", font, 34, 0xFFFFFF);
    label->setHAlign(platform::HAlign::Center);
    label->setVAlign(platform::VAlign::Center);
    // The label covers the whole button, so it must let taps through to it.
    label->setTouchable(false);
    quit->addChild(label);
    quit->setPosition(x0 + (w - 270.f) / 2.f, y0 + static_cast<float>(SCREEN_HEIGHT) / 2.f + 160.f);
    // Quits with status 1, so the system sees that the run failed.
    quit->setClickFunction([] {
        if (auto* app = platform::Application::current()) app->quit(1);
    });
    panel->addChild(quit);
    panel->setName("startupError");
    // Added last, to lie above the children left by the steps that did succeed.
    addChild(panel);
}

// --- pause and speed ------------------------------------------------------------------------

void Main::pause() {
    // A flag, not a counter: one unpause() ends the pause however many times pause() was called.
    // The flag is set even while there is no clock yet.
    paused_ = true;
    if (efm_) efm_->pause();
}

void Main::unpause() {
    paused_ = false;
    if (efm_) efm_->unpause();
}

void Main::speedUp() {
    // Kept apart from paused_, so pausing and resuming leave the chosen speed as it was.
    speededUp_ = true;
    if (efm_) efm_->speedUp();
}

void Main::slowDown() {
    speededUp_ = false;
    if (efm_) efm_->slowDown();
}

// --- the roads between the menu and a battle ----------------------------------------------

void Main::onLevelEvent(bool start, std::uint32_t locId, std::shared_ptr<td::parser::LevelTemplate> level,
                        bool win) {
    // A start counts only from the menu, an end only from a battle: a second tap on a start
    // button during the fade or a late end notice changes nothing.
    if (start ? (!menuAvailable_ || !menu_) : (!game_ || leaving_)) return;
    // Checked before any flag changes, so an event without a level leaves the menu or the battle
    // fully usable.
    if (!level) return;
    // A start has no result yet, so its win is stored as false whatever the event says.
    lastEvent_ = {locId, std::move(level), start ? false : win};
    // The flags change before the fade begins, because it takes half a second in which more events
    // can arrive. showMenu() raises menuAvailable_ again, and leaveGame() lowers leaving_.
    if (start)
        menuAvailable_ = false;
    else
        leaving_ = true;
    std::weak_ptr<Main> weak = self<Main>();
    fadeIn([weak, start] {
        if (auto m = weak.lock()) m->loadStory(start);
    });
}

void Main::fadeIn(std::function<void()> then) {
    // The level listeners are attached only after the overlay is made, so a level event always
    // finds one here.
    if (!black_) return;
    addChild(black_);
    black_->setAlpha(0.f);
    auto& clock = platform::TweenClock::instance();
    // A fade still running on the same quad would work against the new one.
    clock.removeTweens(black_);
    fade_ = clock.tween(black_, FADE_TIME, platform::Transition::EaseOut);
    fade_->fadeTo(FADE_ALPHA);
    fade_->setOnComplete(std::move(then));
}

void Main::fadeOut() {
    if (!black_) return;
    addChild(black_);
    // Starts from the darkness at which fadeIn() ends, so the two join without a jump.
    black_->setAlpha(FADE_ALPHA);
    auto& clock = platform::TweenClock::instance();
    clock.removeTweens(black_);
    fade_ = clock.tween(black_, FADE_TIME, platform::Transition::EaseIn);
    fade_->fadeTo(0.f);
    // Weak, so that the callback, kept by the tween in fade_, does not hold the overlay.
    std::weak_ptr<platform::Quad> weakBlack = black_;
    fade_->setOnComplete([weakBlack] {
        if (auto b = weakBlack.lock()) b->removeFromParent();
    });
}

// A level's own story comes first and makes the transition wait. The start story is skipped for
// survival levels and the end story is shown only after a win; the other cases get a random story
// without waiting, or null when there is none.
std::shared_ptr<td::parser::StoryTemplate> Main::chooseStory(
    bool start, bool win, const td::parser::LevelTemplate& level,
    const std::vector<std::shared_ptr<td::parser::StoryTemplate>>& randomStories, double r, bool& waiting) {
    if (start && !level.isSurvival() && level.getStoryStart()) {
        waiting = true;
        return level.getStoryStart();
    }
    if (!start && win && level.getStoryEnd()) {
        waiting = true;
        return level.getStoryEnd();
    }
    waiting = false;
    if (randomStories.empty()) return nullptr;
    const auto n = randomStories.size();
    // Rounds to the nearest index. With four stories, r = 0.1 gives 0.3 + 0.5 and index 0, r = 0.5
    // gives 1.5 + 0.5 and index 2, and r = 0.95 gives 2.85 + 0.5 and index 3. The two end stories
    // thus cover half as much of r as each inner one.
    auto index = static_cast<std::size_t>(std::floor(r * static_cast<double>(n - 1) + 0.5));
    // The clamp keeps the index valid even for an r above its stated range.
    return randomStories[std::min(index, n - 1)];
}

void Main::loadStory(bool start) {
    // The stored event is emptied after a failed load, and everything below reads its level.
    if (!lastEvent_.level) return;
    bool waiting = false;
    const auto stories = hooks_.randomStories ? hooks_.randomStories()
                                              : std::vector<std::shared_ptr<td::parser::StoryTemplate>>{};
    auto story = chooseStory(start, lastEvent_.win, *lastEvent_.level, stories,
                             platform::Random::cosmetic().next(), waiting);
    std::weak_ptr<Main> weak = self<Main>();
    // Story and waiting flag are captured by value, as they are needed after this method has
    // returned. The story may be null and is passed on as such.
    auto done = [weak, story, waiting, start] {
        auto m = weak.lock();
        if (!m) return;
        if (start)
            m->startGameLoading(story, waiting);
        else
            m->leaveGame(story, waiting);
    };
    if (hooks_.loadStory)
        hooks_.loadStory(story, done);
    else
        done();
}

void Main::startGameLoading(const std::shared_ptr<td::parser::StoryTemplate>& story, bool waiting) {
    // The menu goes before the battle's assets are loaded, so the two are not held in memory
    // together.
    if (menu_) {
        menu_->removeFromParent();
        menu_->destroy();
        menu_.reset();
    }
    if (hooks_.reclaimMemory) hooks_.reclaimMemory();
    const auto& level = lastEvent_.level;
    const auto mode = level->getMode();
    // A level without a mode is reported with mode 0.
    Analytics::getInstance().trackLevelEvent(lastEvent_.locId, level->getId(), mode ? mode->getId() : 0,
                                             Analytics::LEVEL_START);
    gate_ = hooks_.gate ? hooks_.gate() : nullptr;
    std::weak_ptr<Main> weak = self<Main>();
    // Without a transition screen the battle is built at once.
    if (!gate_) {
        endGameLoading();
        return;
    }
    addChild(gate_);
    // Set before close(), so that a failure reported during the closing finds its handler.
    gate_->setOnLevelFailed([weak] {
        if (auto m = weak.lock()) m->loadingFailed();
    });
    gate_->close(
        [weak] {
            if (auto m = weak.lock()) m->endGameLoading();
        },
        story, waiting, lastEvent_.locId, level);
}

void Main::loadingFailed() {
    // The transition screen has reported what is missing; the player is taken back to the menu
    // rather than left before a story that never ends.
    platform::log::error("main", "the level's assets did not load: back to the menu");
    // Forgets the level that failed, so no later step can pick it up again.
    lastEvent_ = {};
    if (!gate_) return;
    std::weak_ptr<Main> weak = self<Main>();
    addChild(gate_);
    // The same transition screen is used once more, this time without a story, a wait or a level.
    // The menu was destroyed in startGameLoading(), so showMenu() builds a new one.
    gate_->close(
        [weak] {
            if (auto m = weak.lock()) m->showMenu();
        },
        nullptr, false);
}

void Main::endGameLoading() {
    // A repeated call must not replace a battle that is already there.
    if (game_ || !hooks_.makeGame) return;
    // Taken before the battle is made, so it holds the achievements as they stood beforehand.
    if (hooks_.snapshotAchievements) hooks_.snapshotAchievements();
    game_ = hooks_.makeGame();
    game_->createFields();
    const bool second = hooks_.isSecond && hooks_.isSecond();
    // On the first launch no level event has come from a menu, so the first level takes its place
    // in lastEvent_. The preloader sets the isSecond flag only after this call, which this test
    // relies on.
    if (!second && hooks_.firstLevel) {
        auto [locId, level] = hooks_.firstLevel();
        lastEvent_ = {locId, level, false};
    }
    game_->initialize(lastEvent_.locId, lastEvent_.level);
    addChild(game_);
    std::weak_ptr<Main> weak = self<Main>();
    auto startGame = [weak] {
        if (auto m = weak.lock()) m->startGame();
    };
    // Asks the hook instead of using gate_, which is still null when the preloader calls this
    // method directly. The battle starts only when the transition screen calls back.
    if (auto gate = hooks_.gate ? hooks_.gate() : nullptr)
        gate->open(startGame);
    else
        startGame();
}

void Main::startGame() {
    // The battle may have gone while the transition screen was opening.
    if (game_) game_->start();
}

void Main::leaveGame(const std::shared_ptr<td::parser::StoryTemplate>& story, bool waiting) {
    if (game_) {
        // The order matters: the battle is stopped first, its achievement steps are saved while it
        // still exists, and only then is it taken down.
        game_->stop();
        if (hooks_.saveAchievementSteps) hooks_.saveAchievementSteps();
        game_->removeFromParent();
        game_->destroy();
        game_.reset();
    }
    // From here the empty game_ is what makes onLevelEvent() refuse a late end.
    leaving_ = false;
    if (hooks_.reclaimMemory) hooks_.reclaimMemory();
    gate_ = hooks_.gate ? hooks_.gate() : nullptr;
    std::weak_ptr<Main> weak = self<Main>();
    auto show = [weak] {
        if (auto m = weak.lock()) m->showMenu();
    };
    if (!gate_) {
        show();
        return;
    }
    addChild(gate_);
    gate_->close(show, story, waiting);
}

void Main::showMenu() {
    // Keeps to one menu when it is asked for twice.
    if (menu_ || !hooks_.makeMenu) return;
    menu_ = hooks_.makeMenu();
    menu_->notifyEnd();
    addChild(menu_);
    menuAvailable_ = true;
    // Sent once the new menu is in the tree, so listeners it has registered receive it as well.
    td::game::GameEvent ruby(td::game::GameEvent::GLOBAL_RUBY);
    td::game::TowerDispatcher::getInstance()->dispatchEvent(ruby);
    if (auto menu2 = menu_->getMenu2())
        if (auto campaign = menu2->getCampaign()) campaign->prepare();
    // Opened last, so the transition screen uncovers a menu that is already prepared.
    if (auto gate = hooks_.gate ? hooks_.gate() : nullptr) gate->open();
}

void Main::refreshMap() {
    // A refresh asked for during a battle or a fade is dropped, not kept for later; the road back
    // builds a new menu anyway.
    if (!menuAvailable_ || !menu_) return;
    auto menu2 = menu_->getMenu2();
    if (menu2 && menu2->isOnStage() && menu2->visible()) menu2->refreshMap();
}

void Main::refreshAchievs() {
    if (!menuAvailable_ || !menu_) return;
    auto menu2 = menu_->getMenu2();
    if (menu2 && menu2->isOnStage() && menu2->visible()) menu2->refreshAchievs();
}

// --- keys ------------------------------------------------------------------------------------

void Main::onKey(platform::KeyboardEvent& event) {
    const bool back = event.isBackKey();
    // Other keys keep their normal handling.
    if (!back && !event.isMenuKey()) return;
    event.preventDefault();  // the system's own handling of both keys is always suppressed
    handleKey(back);
}

bool Main::handleKey(bool backKey) {
    if (game_) {
        // In a running battle both keys open the pause window.
        if (!paused_) {
            game_->showMenu();
            return true;
        }
        // Only the pause window is closed by the key; another dialog holding the pause
        // stays as it is.
        if (backKey && game_->isMenuShown()) {
            game_->hideMenu();
            return true;
        }
        return false;
    }
    // Outside a battle only the back key acts. Between screens, with neither a menu nor a battle,
    // both keys fall through to false.
    if (menu_ && backKey && !paused_) {
        menu_->back();
        return true;
    }
    return false;
}

std::pair<std::uint32_t, std::shared_ptr<td::parser::LevelTemplate>> Main::firstCampaignLevel() {
    const auto& locations = td::parser::ConfigParser::getInstance().getLocations();
    // Tested first because front() on an empty list is undefined. The null level is the sign by
    // which the preloader knows there is nothing to play.
    if (locations.empty() || locations.front()->getLevels().empty()) return {0, nullptr};
    const auto& loc = locations.front();
    return {loc->getId(), loc->getLevel(loc->getLevels().front()->getId(), 0)};
}

// --- the game's own neighbours --------------------------------------------------------------

Main::Hooks Main::defaultHooks() {
    // Every hook gets a default here except reclaimMemory, whose calls are therefore skipped in
    // the normal game.
    Hooks h;
    h.createGameServices = [] { td::menu2::achievs::GameServicesHandler::getInstance(); };
    h.createConfig = [] { td::parser::ConfigParser::getInstance(); };
    h.createProfile = [] { td::profile::ProfileHandler::getInstance(); };
    h.selectProfile = [](std::uint32_t slot) { td::profile::ProfileHandler::getInstance().select(slot); };
    h.snapshotAchievements = [] { td::menu2::achievs::AchievManager::getInstance().saveStateBeforeStart(); };
    h.saveAchievementSteps = [] {
        td::menu2::achievs::GameServicesHandler::getInstance().saveAchivesSteps();
    };
    h.createShop = [] { td::menu2::shop::Shop::getInstance(); };
    h.setUpRating = [] {
        auto rating = platform::Services::ratingPrompt();
        // Where the platform has no rating prompt this ends quietly and counts no launch.
        if (!rating || !rating->isAvailable()) return;
        platform::RatingPrompt::Settings s;
        s.iosStoreId = Constants::ITUNES_ID;
        s.androidStoreId = std::string(Constants::ANDROID_ID);
        s.launchesUntilPrompt = 3;
        s.significantEventsUntilPrompt = 4;
        s.daysBeforeReminding = 1;
        s.promptAutomatically = false;
        s.title = gameText("RATE_TITLE");
        s.message = gameText("RATE_TEXT");
        s.rateLabel = gameText("RATE_NOW");
        s.neverLabel = gameText("RATE_NEVER");
        s.laterLabel = gameText("RATE_NOT_NOW");
        rating->configure(s);
        // Comes after configure(), so the launch is counted under these settings.
        rating->recordLaunch();
    };
    h.makeMenu = [] { return std::make_shared<td::menu::Menu>(); };
    h.makeGame = [] {
        // The HUD is installed before the battle that is to use it is made.
        td::game::ui::GameHud::install();
        return std::make_shared<td::game::ui::Single>();
    };
    h.gate = [] { return td::gate::Gate::getGate(); };
    h.firstLevel = firstCampaignLevel;
    h.randomStories = [] { return td::parser::ConfigParser::getInstance().getRandomStories(); };
    h.isSecond = [] { return td::GlobalProfile::getInstance().isSecond(); };
    h.loadStory = [](const std::shared_ptr<td::parser::StoryTemplate>& story, std::function<void()> done) {
        // The builder is set before the load starts, so the story view is ready to receive what is
        // loaded.
        td::Resources::setStoryBuilder([](const std::shared_ptr<td::parser::StoryTemplate>& loaded) {
            td::gate::Story::getInstance()->init(loaded);
        });
        // The arguments of the callback are ignored, because the root's own callback already holds
        // the story it chose.
        td::Resources::loadStory(StartupBase::hd, story, false,
                                 [done = std::move(done)](std::shared_ptr<td::parser::StoryTemplate>, bool) {
                                     if (done) done();
                                 });
    };
    h.clockMade = [](const std::shared_ptr<td::utils::EnterFrameManager>& clock,
                     const std::shared_ptr<platform::EventDispatcher>& stage) {
        td::menu2::EnergyHandler::setClock(clock, stage);
        td::menu2::shop::SaleManager::setClock(clock, stage);
    };
    h.frameRate = [] { return StartupBase::fps; };
    // Read when the hook is called, not when it is made, so the values in force at initialisation
    // count.
    h.placement = [](float& k, float& x, float& y) {
        k = static_cast<float>(StartupBase::k);
        x = static_cast<float>(StartupBase::viewport.x);
        y = static_cast<float>(StartupBase::viewport.y);
    };
    return h;
}

void Main::connectBattle(const std::weak_ptr<Main>& weak) {
    // The battle reaches the screen root only through its host: the game clock, the pause and
    // double-speed switches, the frame rate and the screen's offsets.
    td::game::BattleHost host;
    host.efm = efm_;
    // The host can outlive the root, so its functions hold the root weakly: switches then do
    // nothing, and questions are answered with false.
    host.pause = [weak] {
        if (auto m = weak.lock()) m->pause();
    };
    host.unpause = [weak] {
        if (auto m = weak.lock()) m->unpause();
    };
    host.isPaused = [weak] {
        auto m = weak.lock();
        return m && m->isPaused();
    };
    host.isSpeededUp = [weak] {
        auto m = weak.lock();
        return m && m->isSpeededUp();
    };
    host.speedUp = [weak] {
        if (auto m = weak.lock()) m->speedUp();
    };
    host.slowDown = [weak] {
        if (auto m = weak.lock()) m->slowDown();
    };
    host.runTimeMs = [] { return static_cast<std::uint64_t>(platform::Device::instance().monotonicMs()); };
    host.realFps = REAL_FPS;
    host.device2014 = DEVICE_2014;
    host.screenXOffset = SCREEN_X_OFFSET;
    host.deltaH = DELTA_H;
    host.cutout = CUTOUT;
    td::game::BattleHost::set(std::move(host));
}
