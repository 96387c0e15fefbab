/*
 * Runs one battle from set-up to result. createFields builds the lasting parts, initialize
 * prepares a run, and start hooks it to the event bus, the stage and the clock. Mob departures and
 * the gate's fall arrive as callbacks that schedule showWin or prepareSaveMe; a win, or a declined
 * offer, ends in endRun, which pays and stores the result. The flags win_, winPending_,
 * saveMePending_, saveMeOpen_, ended_ and left_ decide which of these steps may still act, so a
 * new path must respect them. restart goes through stop, initialize and start in that order.
 */
#include "td/game/ui/Single.h"

#include <cmath>
#include <exception>

#include "Analytics.h"
#include "Constants.h"
#include "Main.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/Services.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/Sounds.h"
#include "td/game/BattleHost.h"
#include "td/game/GameEvent.h"
#include "td/game/ResourceManager.h"
#include "td/game/Stats.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"
#include "td/game/ui/BattleHud.h"
#include "td/game/ui/EditorPanel.h"
#include "td/game/ui/FailDialog.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/SurvivalDialog.h"
#include "td/game/ui/WeaponHintDialog.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/settings/Settings.h"
#include "td/game/wave/WaveManager.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/menu2/achievs/GameServicesHandler.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/sound/SoundManager.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

namespace {

std::uint32_t waveNumber() {
    return wave::WaveManager::hasInstance() ? wave::WaveManager::getInstance().getWaveNumber() : 0;
}

void trackLevel(std::uint32_t locId, const parser::LevelTemplate* level, std::uint32_t action,
                std::uint32_t stars = 0) {
    if (!level) return;
    auto mode = level->getMode();
    Analytics::getInstance().trackLevelEvent(locId, level->getId(), mode ? mode->getId() : 0, action, stars,
                                             waveNumber());
}

// Null when there is no map, base or gate. The callers differ in what they make of that: getScore
// gives 0 stars, while handleGameOver lets the defeat go ahead.
std::shared_ptr<towers::base::Gate> currentGate() {
    if (!maps::Map::hasInstance()) return nullptr;
    const auto& base = maps::Map::getInstance()->getTowers()->getBase();
    return base ? base->getGate() : nullptr;
}

void playSound(std::string_view id) {
    sound::SoundManager::getInstance().playSound(id);
}

}  // namespace

Single::Single() = default;

Single::~Single() {
    // The clock, the bus and the mob layer hold callbacks bound to this object, so they are taken
    // off here even if destroy was not called. The hasInstance tests avoid asking for singletons
    // that are already gone.
    if (auto* clock = BattleHost::clock()) {
        clock->removeFunction(WIN_DELAY, this, &Single::showWin);
        clock->removeFunction(WIN_DELAY, this, &Single::prepareSaveMe);
    }
    if (TowerDispatcher::hasInstance()) {
        auto bus = TowerDispatcher::getInstance();
        bus->removeEventListener(GameEvent::GAME_OVER, this);
        bus->removeEventListener(wave::WaveManager::NEW_WAVE, this);
    }
    if (run_.isReady() && maps::Map::hasInstance()) {
        auto mobs = maps::Map::getInstance()->getMobs();
        mobs->setGoneListener(nullptr);
        mobs->setDropMod(nullptr);
    }
}

// --- the drop modifier, the stars and the rewards ---------------------------------------------

double Single::dropModifier(std::uint32_t n, std::uint32_t stars, std::uint32_t last) {
    // Three stars use the level number alone: n = 12 gives 0.1 × √16 = 0.4, so later levels drop
    // more.
    if (stars >= MAX_SCORE) return 0.1 * std::sqrt(static_cast<double>(n) + 4);
    // The farther the level lies behind last, the larger base and the smaller the modifier. With n
    // = last, base is 1 and the modifier 1; with n = 1 and last = 10, base is about 5.01 and the
    // modifier about 0.48.
    const double base = std::pow(static_cast<double>(last), 0.7) - std::pow(static_cast<double>(n), 0.7) + 1;
    // A level far beyond the leading passed run (a profile that skipped ahead) would give no
    // number at all; it drops as an ordinary level does.
    if (!(base > 0)) return 1;
    const double mod = 1 / std::pow(base, 0.45);
    return std::isfinite(mod) ? mod : 1;
}

double Single::dropModifierFor(std::uint32_t locId, const parser::LevelTemplate& level) {
    auto& profile = profile::ProfileHandler::getInstance();
    if (profile.getIndex() != 0 || !profile.isLevelPassed(locId, level.getId())) return 1;
    // Levels are numbered from 1 across locations, five to a location: location 2, level 3 gives 2
    // × 5 + 3 + 1 = 14. last below must use the same formula, since dropModifier compares the two.
    const std::uint32_t n = locId * 5 + level.getId() + 1;
    const std::uint32_t stars = profile.getLevelStars(locId, level.getId());
    std::uint32_t last = 0;
    for (const auto& loc : parser::ConfigParser::getInstance().getLocations())
        for (const auto& l : loc->getLevels()) {
            if (!profile.isLevelPassed(loc->getId(), l->getId())) break;
            last = loc->getId() * 5 + l->getId() + 1;
        }
    return dropModifier(n, stars, last);
}

std::uint32_t Single::starsFor(double hp, double maxHp) {
    // Written as a negated test so that a NaN maximum is turned away along with zero and negative
    // ones, before the division.
    if (!(maxHp > 0)) return 0;
    const double ratio = hp / maxHp;
    // The order of the tests settles the borders. With a maximum of 200, 190 health gives 3 stars,
    // 100 gives 2, 99 gives 1 and 20 gives 0.
    if (ratio >= 0.95) return 3;
    if (ratio <= 0.1) return 0;
    return ratio < 0.5 ? 1 : 2;
}

std::uint32_t Single::getScore() const {
    auto gate = currentGate();
    return gate ? starsFor(gate->getHp(), gate->getMaxHp()) : 0;
}

std::uint32_t Single::winRubies(std::uint32_t modeRubies, std::uint32_t stars, bool passedBefore,
                                std::uint32_t old) {
    // The product is formed before the integer division, so only the final fraction is lost: 20
    // rubies at 2 stars pay 40 / 3 = 13. A first win with 0 stars pays MIN_RUBIES instead of
    // nothing.
    if (!passedBefore) return stars == 0 ? MIN_RUBIES : modeRubies * stars / MAX_SCORE;
    // A repeated win pays for the added stars: 20 rubies, from 1 star to 2, give 20 / 3 = 6.
    // Without a gain it pays 5 % rounded to the nearest whole, here 1; a mode below 10 rubies then
    // pays 0.
    std::uint32_t r = stars > old ? modeRubies * (stars - old) / MAX_SCORE : 0;
    if (r == 0) r = static_cast<std::uint32_t>(std::floor(modeRubies * 0.05 + 0.5));
    return r;
}

std::uint32_t Single::survivalRubies(std::uint64_t score) {
    // The root makes the reward grow slowly: a score of 90000 gives 300 / 30 = 10 rubies, and four
    // times that score gives 20. Anything that rounds to 0 is raised to 1.
    const double r = std::floor(std::sqrt(static_cast<double>(score)) / 30 + 0.5);
    return r < 1 ? 1 : static_cast<std::uint32_t>(r);
}

float Single::cameraStart(const parser::LevelTemplate& level) {
    if (parser::ConfigParser::getInstance().isEditor()) return -128;
    auto map = parser::ConfigParser::getInstance().getMapTemplate(level.getMapId());
    if (map && map->isTop()) return 0;
    if (map && map->isBottom()) return -256;
    return -128;
}

bool Single::hasTutorial() const {
    if (!level_ || locId_ != 0 || level_->getId() > 4 || level_->isSurvival()) return false;
    return !parser::ConfigParser::getInstance().isEditor();
}

// --- the battle's life ------------------------------------------------------------------------

void Single::createFields() {
    // Makes repeated calls harmless; destroy clears the flag, so the parts can be built again
    // afterwards.
    if (initialized_) return;
    // The camera layer holds the battlefield; the HUD's camera takes it over when there is one.
    field_ = std::make_shared<platform::Sprite>();
    field_->setName("field");
    field_->addChild(maps::Map::getInstance());
    if (const auto& make = BattleHud::maker()) hud_ = make();
    if (hud_)
        hud_->create(*this, field_);
    else
        addChildAt(field_, 0);
    if (parser::ConfigParser::getInstance().isEditor()) {
        editorPanel = std::make_shared<EditorPanel>();
        addChild(editorPanel);
    }
    winDialog_ = std::make_shared<WinDialog>();
    failDialog_ = std::make_shared<FailDialog>();
    survivalDialog_ = std::make_shared<SurvivalDialog>();
    saveMeDialog_ = std::make_shared<SaveMeDialog>();
    wave::WaveManager::getInstance();
    initialized_ = true;
    LangManager::getInstance()->addEventListener(LangManager::CHANGE_LANG, this, [this](platform::Event&) {
        if (hud_) hud_->changeLang();
    });
}

// Needs createFields first for the battlefield, HUD and windows to exist. The result flags are
// cleared before the run is set up, so nothing from the previous run can block or trigger an
// ending in this one. A null level leaves the battle without a run.
void Single::initialize(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    locId_ = locId;
    level_ = std::move(level);
    win_ = winShown_ = ended_ = left_ = false;
    winPending_ = saveMePending_ = saveMeOpen_ = false;
    allMobCount_ = 0;
    dropMod_ = level_ ? dropModifierFor(locId_, *level_) : 1;
    if (level_) {
        // initBoosts is handed over as a callback, so setUp decides at which point of the set-up
        // the boosts are applied. A failed set-up is logged, and the isReady test below then skips
        // the mob callbacks and leaves the count at 0.
        if (auto problem = run_.setUp(locId_, level_, [this] { initBoosts(); }); !problem.empty())
            platform::log::error("battle", "the battle cannot be set up: " + problem);
    }
    if (run_.isReady()) {
        auto mobs = maps::Map::getInstance()->getMobs();
        mobs->setGoneListener([this] { decreaseMobCounter(); });
        // The callback reads the member at the time of the call, so the mob layer follows the
        // value worked out for the current run.
        mobs->setDropMod([this] { return dropMod_; });
        allMobCount_ = run_.getMobCount();
    }
    const float camera = level_ ? cameraStart(*level_) : -128;
    if (field_) field_->setPosition(0, camera);
    // The HUD's panels are set up for the run here: the resource counter, the top-right
    // panel with the mode's waves and a full gate bar, the tower and spell panels, the other
    // panel with double speed off, the next-wave panel and the camera at its start.
    if (hud_ && level_) hud_->init(*this, locId_, level_, camera);
    if (editorPanel && level_) editorPanel->init(locId_, level_);
    // The level's tutorial (the first levels of the first location) joins here when it exists.
    dropHintWindows();
    auto mode = level_ ? level_->getMode() : nullptr;
    if (mode && mode->hasWeaponHint()) {
        weaponHintDialog_ = std::make_shared<WeaponHintDialog>();
        addChild(weaponHintDialog_);
    }
    placeUI();
}

void Single::initBoosts() {
    auto& config = parser::ConfigParser::getInstance();
    auto& profile = profile::ProfileHandler::getInstance();
    for (const auto& boost : config.getBoosts()) {
        if (!boost || !profile.hasBoost(boost->getId())) continue;
        // The boost is spent as it is applied, so it is gone from the profile even if the run is
        // abandoned. stop clears the boosts from the config, and a restart gets one only if the
        // profile still holds it.
        profile.removeBoost(boost->getId());
        // The three tests are independent: one boost may act on towers, health and factories
        // together.
        if (boost->isDamage()) config.setTowerBoost(boost);
        if (boost->isHp()) config.setHpBoost(boost);
        if (boost->isMinnig()) config.setFactoryBoost(boost);
    }
}

void Single::placeUI() {
    if (editorPanel) {
        // In the tower column's place, at its scale.
        const auto& host = BattleHost::get();
        const float scale = host.screenXOffset != 0 ? 1.2f : 1.0f;
        editorPanel->setPosition(
            static_cast<float>(host.screenXOffset + 8),
            static_cast<float>(60 + host.deltaH + static_cast<std::int32_t>(host.cutout)));
        editorPanel->setScale(scale);
    }
    if (hud_) {
        hud_->place(*this);
        hud_->refreshWave(waveNumber());
    }
}

void Single::dropHintWindows() {
    if (!weaponHintDialog_) return;
    weaponHintDialog_->removeFromParent();
    weaponHintDialog_->destroy();
    weaponHintDialog_.reset();
}

// Call after initialize, which leaves started_ alone; until this sets it, handleGameOver and the
// menu on deactivation do nothing.
void Single::start() {
    started_ = true;
    run_.start();
    listenGameOver(true);
    auto bus = TowerDispatcher::getInstance();
    bus->addEventListener(wave::WaveManager::NEW_WAVE, this,
                          [this](platform::Event&) { updateWaveCounter(); });
    if (auto* s = stage()) {
        s->addEventListener(platform::Event::DEACTIVATE, this, [this](platform::Event&) {
            // The app may be closed from the background: what the run holds unsaved goes now.
            profile::ProfileHandler::flushPending();
            // A host without an isPaused hook counts as not paused. The menu opens only for a
            // running battle that nothing else has paused, so it does not land on top of another
            // pausing window.
            const bool paused = BattleHost::get().isPaused && BattleHost::get().isPaused();
            if (started_ && !ended_ && !left_ && !paused) showMenu();
        });
        // The stage is remembered weakly: unsubscribe can then remove the listener after this
        // sprite has left the stage, without keeping the stage alive.
        focus_ = s->self<platform::EventDispatcher>();
    }
    Analytics::getInstance().trackScreen("game");
}

void Single::updateWaveCounter() {
    // The first level's tutorial hears of the third and fifth waves here when it exists.
    if (hud_) hud_->refreshWave(waveNumber());
}

bool Single::areWavesStarted() const {
    return started_ && !ended_ && wave::WaveManager::hasInstance() &&
           wave::WaveManager::getInstance().isStarted();
}

void Single::listenGameOver(bool on) {
    auto bus = TowerDispatcher::getInstance();
    // Removing first keeps at most one listener, however often listening is switched on, so one
    // fall is not handled twice.
    bus->removeEventListener(GameEvent::GAME_OVER, this);
    if (on) bus->addEventListener(GameEvent::GAME_OVER, this, [this](platform::Event&) { handleGameOver(); });
}

// Safe to repeat: endRun, quit, stop and destroy each call it. It also cancels a scheduled win or
// offer and clears both pending flags, but leaves saveMeOpen_ to its callers.
void Single::unsubscribe() {
    if (TowerDispatcher::hasInstance()) {
        auto bus = TowerDispatcher::getInstance();
        bus->removeEventListener(GameEvent::GAME_OVER, this);
        bus->removeEventListener(wave::WaveManager::NEW_WAVE, this);
    }
    if (auto s = focus_.lock()) s->removeEventListener(platform::Event::DEACTIVATE, this);
    focus_.reset();
    if (auto* clock = BattleHost::clock()) {
        clock->removeFunction(WIN_DELAY, this, &Single::showWin);
        clock->removeFunction(WIN_DELAY, this, &Single::prepareSaveMe);
    }
    winPending_ = saveMePending_ = false;
}

// --- the end of a run -------------------------------------------------------------------------

void Single::decreaseMobCounter() {
    // The count is signed, so a departure after zero makes it negative instead of wrapping round
    // to a huge number. The flags below keep such late departures from scheduling a second win.
    --allMobCount_;
    if (allMobCount_ > 0 || winPending_ || win_ || left_ || ended_) return;
    if (!level_ || level_->isSurvival()) return;
    // win_ marks the result as reached but pays nothing; winShown_ follows in endRun once the
    // delayed step has run.
    win_ = true;
    waitWin();
}

void Single::waitWin() {
    // From here the gate's fall is no longer heard, so it cannot open an offer while the win waits
    // for its tick. Without a clock the win is shown at once.
    listenGameOver(false);
    winPending_ = true;
    if (auto* clock = BattleHost::clock())
        clock->addFunction(WIN_DELAY, this, &Single::showWin);
    else
        showWin();
}

void Single::handleGameOver() {
    if (!started_ || ended_ || left_ || saveMePending_ || saveMeOpen_) return;
    // Only the fall of this run's gate ends it: a crash clip of an earlier run that finishes
    // late reports a gate that stands again.
    if (auto gate = currentGate(); gate && gate->getHp() > 0) {
        platform::log::warn("battle", "a fallen gate was reported while the gate stands: ignored");
        return;
    }
    waitSaveMe();
}

void Single::waitSaveMe() {
    // Further reports of the fallen gate are shut out until saveMe, after payment, starts
    // listening again.
    listenGameOver(false);
    saveMePending_ = true;
    if (auto* clock = BattleHost::clock())
        clock->addFunction(WIN_DELAY, this, &Single::prepareSaveMe);
    else
        prepareSaveMe();
}

void Single::prepareSaveMe() {
    // The clock entry is removed before the checks, so that the step does not run again even when
    // it returns early.
    if (auto* clock = BattleHost::clock()) clock->removeFunction(WIN_DELAY, this, &Single::prepareSaveMe);
    saveMePending_ = false;
    if (ended_ || left_ || !saveMeDialog_) return;
    auto mode = level_ ? level_->getMode() : nullptr;
    const std::uint32_t price = mode && mode->getSaveMe() > 0 ? mode->getSaveMe() : DEFAULT_SAVE_ME;
    // Set before the window goes up, because saveMe ignores an answer unless an offer is open, and
    // showWin holds back a win while one is.
    saveMeOpen_ = true;
    saveMeDialog_->init(price);
    showWindow(saveMeDialog_);
}

void Single::showWin() {
    // The offer of a gate that fell first is answered before the win: the step waits.
    if (saveMeOpen_) return;
    if (auto* clock = BattleHost::clock()) clock->removeFunction(WIN_DELAY, this, &Single::showWin);
    winPending_ = false;
    endRun();
}

void Single::saveMe() {
    if (!saveMeOpen_ || ended_ || left_) return;
    saveMeOpen_ = false;
    // Listening resumes before the mobs are killed. Should that bring the count to zero, waitWin
    // switches it off again, and the order keeps that choice from being undone.
    listenGameOver(true);
    if (maps::Map::hasInstance()) {
        auto map = maps::Map::getInstance();
        map->getMobs()->killAll();
        map->getTowers()->removeShots();
    }
    // The gate must stand again before play goes on: handleGameOver treats one without health as
    // fallen.
    if (auto gate = currentGate()) gate->restore();
    trackLevel(locId_, level_.get(), Analytics::LEVEL_SAVE_ME);
}

void Single::gameOver() {
    if (ended_ || left_) return;
    saveMeOpen_ = false;
    // The last mob may have gone while the offer was open, leaving a win pending. Declining
    // overrides it: the run ends as lost, and unsubscribe in endRun drops the waiting step.
    win_ = false;
    endRun();
}

void Single::endRun() {
    // A run ends once: the statistics stop once and one reward is paid.
    if (ended_ || left_) return;
    // Set before any other work, so a call that comes back here during the shutdown returns at the
    // guard.
    ended_ = true;
    unsubscribe();
    Stats::getInstance().stop();
    if (hud_) hud_->stop(false);
    if (maps::Map::hasInstance()) {
        auto map = maps::Map::getInstance();
        map->getTowers()->cancel();
        map->getFactories()->cancel();
    }
    // Stars come from the gate's health at this moment, not at the time the last mob went.
    const std::uint32_t stars = getScore();
    auto& profile = profile::ProfileHandler::getInstance();
    auto mode = level_ ? level_->getMode() : nullptr;
    const std::uint32_t levelId = level_ ? level_->getId() : 0;
    if (win_) {
        winShown_ = true;
        // The passed state and the old stars are read before setLevelStars below; read afterwards,
        // a first win would look like a repeat and the gain in stars would be lost.
        const bool passed = profile.isLevelPassed(locId_, levelId);
        const std::uint32_t r = winRubies(mode ? mode->getRubies() : 0, stars, passed,
                                          passed ? profile.getLevelStars(locId_, levelId) : 0);
        if (!passed) {
            auto& config = parser::ConfigParser::getInstance();
            auto last = config.getLastLvl(locId_);
            // Only a first win of a location's last level announces the next one, and only if it
            // exists: with 4 locations, location 2 stores 3, while location 3 stores nothing.
            if (last && last->getId() == levelId && locId_ + 1 < config.getLocations().size())
                GlobalProfile::getInstance().setInt(GlobalProfile::NEXT_LOC,
                                                    static_cast<std::int32_t>(locId_ + 1));
        }
        std::uint64_t gold = ResourceManager::getInstance().getResource(ResourceManager::GOLD);
        if (maps::Map::hasInstance()) gold += maps::Map::getInstance()->getMobs()->getGold();
        // The cap of 2^30 leaves room to add r and still fit the signed amount passed to the
        // wallet. Gold is paid out one for one as rubies: 13 rubies and 5 gold add 18.
        const auto g = static_cast<std::uint32_t>(std::min<std::uint64_t>(gold, 1u << 30));
        winDialog_->init(stars, g, r);
        showWindow(winDialog_);
        playSound(Sounds::WIN);
        profile.setLevelStars(locId_, levelId, stars);
        RubyManager::getInstance().increase(static_cast<std::int32_t>(r + g), "win", "game");
        // The rewards are already booked, and a failing prompt must not keep the win from being
        // tracked or the profile from being flushed.
        try {
            auto rating = platform::Services::ratingPrompt();
            if (rating && rating->isAvailable()) rating->recordSignificantEvent();
        } catch (const std::exception& e) {
            platform::log::warn("battle", std::string("the rating prompt refused the event: ") + e.what());
        }
        trackLevel(locId_, level_.get(), Analytics::LEVEL_WIN, stars);
    } else {
        if (level_ && level_->isSurvival()) {
            const std::uint64_t score = Stats::getInstance().getScore();
            const std::uint32_t r = survivalRubies(score);
            // The score is capped, not cut to its low 32 bits, so a huge one cannot be stored as a
            // small one.
            const auto stored = static_cast<std::uint32_t>(std::min<std::uint64_t>(score, UINT32_MAX));
            profile.setLevelScore(locId_, levelId, stored);
            // Read back after storing, so the score service gets the value the profile holds for
            // the level. The level index here starts at 0, without the + 1 used for the drop
            // modifier: location 2, level 3 gives 13.
            const std::uint32_t high = profile.getLevelScore(locId_, levelId);
            menu2::achievs::GameServicesHandler::getInstance().reportScore(
                Constants::getScoreId(locId_ * 5 + levelId), high);
            RubyManager::getInstance().increase(static_cast<std::int32_t>(r), "survival", "game");
            survivalDialog_->init(locId_, levelId, r);
            showWindow(survivalDialog_);
        } else {
            // A lost campaign run costs one energy; a survival run takes the other branch and
            // costs none.
            menu2::EnergyHandler::getInstance().takeOne();
            showWindow(failDialog_);
        }
        playSound(Sounds::FAIL);
        trackLevel(locId_, level_.get(), Analytics::LEVEL_FAIL);
    }
    profile::ProfileHandler::flushPending();
}

void Single::showWindow(const std::shared_ptr<platform::DisplayObject>& window) {
    if (!window) return;
    // A window that is still a child is taken out first, so showing it again goes through a full
    // removal and addition and puts it on top.
    if (window->parent() == this) window->removeFromParent();
    addChild(window);
}

// --- restart, quit, stop, destroy -------------------------------------------------------------

void Single::restart() {
    // Tracked before stop, while the wave number still belongs to the run being given up.
    trackLevel(locId_, level_.get(), Analytics::LEVEL_RESTART);
    auto keep = self<Single>();
    stop(true);
    // level_ is passed as a copy of the pointer, so initialize can move its argument into the same
    // member without losing the level.
    initialize(locId_, level_);
    start();
}

void Single::quit() {
    // A listener of the end event may let go of the battle; keep holds this object until the
    // remaining lines have run.
    auto keep = self<Single>();
    // Whatever of the run is still pending (a win not yet shown, an offer not yet made) is
    // dropped: only a win whose step has run counts.
    unsubscribe();
    left_ = true;
    // Taken from winShown_, not win_: leaving while a win is still pending reports the run as not
    // won. It is copied before the dispatch, so whatever listeners do to the battle cannot change
    // the stored result.
    const bool won = winShown_;
    menu2::campaign::LevelEvent event(menu2::campaign::LevelEvent::END_GAME, locId_, level_, won);
    TowerDispatcher::getInstance()->dispatchEvent(event);
    GlobalProfile::getInstance().setObject(GlobalProfile::LAST_LEVEL_WIN, won);
    trackLevel(locId_, level_.get(), Analytics::LEVEL_QUIT);
}

void Single::stop(bool restart) {
    if (hud_) hud_->stop(true);
    run_.stop(restart);
    // The host's own hook takes precedence; Main is the fallback when none is set. Either way
    // double speed does not carry over into the next run.
    if (auto& slowDown = BattleHost::get().slowDown)
        slowDown();
    else if (auto main = Main::getInstance())
        main->slowDown();
    unsubscribe();
    started_ = false;
    saveMeOpen_ = false;
    if (parser::ConfigParser::hasInstance()) parser::ConfigParser::getInstance().removeBoosts();
    menu2::achievs::AchievManager::getInstance().save();
}

void Single::destroy() {
    if (LangManager::hasInstance())
        LangManager::getInstance()->removeEventListener(LangManager::CHANGE_LANG, this);
    unsubscribe();
    // The windows leave the display tree before they are destroyed, and the shared game resources
    // and text cache are released last, after the HUD, panels and windows that may use them.
    // createFields must run again before another battle.
    removeChildren();
    for (auto* w : std::vector<GameWindow*>{winDialog_.get(), failDialog_.get(), survivalDialog_.get(),
                                            saveMeDialog_.get()})
        if (w) w->destroy();
    run_.destroy();
    if (field_) field_->removeChildren();
    if (hud_) hud_->destroy();
    hud_.reset();
    if (editorPanel) editorPanel->destroy();
    editorPanel.reset();
    field_.reset();
    dropHintWindows();
    if (pauseMenu_) pauseMenu_->destroy();
    winDialog_.reset();
    failDialog_.reset();
    survivalDialog_.reset();
    saveMeDialog_.reset();
    pauseMenu_.reset();
    level_.reset();
    initialized_ = false;
    Resources::disposeGame();
    utils::TextUtils::dispose(utils::TextUtils::GAME);
}

// --- the pause menu and the pause -------------------------------------------------------------

void Single::showMenu() {
    if (isMenuShown()) return;
    // The menu is made on first use and kept until destroy, with init preparing it for each
    // showing.
    if (!pauseMenu_) pauseMenu_ = std::make_shared<settings::Settings>();
    pauseMenu_->init();
    addChild(pauseMenu_);
}

void Single::hideMenu() {
    if (isMenuShown()) pauseMenu_->resume();
}

bool Single::isMenuShown() const {
    return pauseMenu_ && pauseMenu_->isShown();
}

void Single::pause() {
    // Set even when no run is ready, so isPaused reports the window's hold on the battle in any
    // state. The HUD stops taking touches, so its buttons cannot act on a frozen battle.
    paused_ = true;
    if (run_.isReady() && maps::Map::hasInstance()) {
        auto map = maps::Map::getInstance();
        map->getTowers()->pause();
        map->getFactories()->pause();
    }
    if (hud_) hud_->setTouchable(false);
}

// Mirrors pause step by step; whatever is frozen there must also be released here.
void Single::unpause() {
    paused_ = false;
    if (run_.isReady() && maps::Map::hasInstance()) {
        auto map = maps::Map::getInstance();
        map->getTowers()->unpause();
        map->getFactories()->unpause();
    }
    if (hud_) hud_->setTouchable(true);
}

}  // namespace td::game::ui
