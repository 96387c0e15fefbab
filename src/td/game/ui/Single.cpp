#include "td/game/ui/Single.h"

#include <cmath>

#include "Analytics.h"
#include "Main.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/FailDialog.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/SurvivalDialog.h"
#include "td/game/ui/WeaponHintDialog.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/settings/Settings.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

namespace {

void trackLevel(std::uint32_t locId, const parser::LevelTemplate* level, std::uint32_t action) {
    if (!level) return;
    auto mode = level->getMode();
    Analytics::getInstance().trackLevelEvent(locId, level->getId(), mode ? mode->getId() : 0, action);
}

}  // namespace

Single::Single() = default;
Single::~Single() = default;

double Single::dropModifier(std::uint32_t n, std::uint32_t stars, std::uint32_t last) {
    if (stars >= MAX_SCORE) return 0.1 * std::sqrt(static_cast<double>(n) + 4);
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

void Single::createFields() {
    if (initialized_) return;
    winDialog_ = std::make_shared<WinDialog>();
    failDialog_ = std::make_shared<FailDialog>();
    survivalDialog_ = std::make_shared<SurvivalDialog>();
    saveMeDialog_ = std::make_shared<SaveMeDialog>();
    initialized_ = true;
}

void Single::initialize(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    locId_ = locId;
    level_ = std::move(level);
    win_ = false;
    dropMod_ = level_ ? dropModifierFor(locId_, *level_) : 1;
    dropHintWindows();
    auto mode = level_ ? level_->getMode() : nullptr;
    if (mode && mode->hasWeaponHint()) {
        weaponHintDialog_ = std::make_shared<WeaponHintDialog>();
        addChild(weaponHintDialog_);
    }
}

void Single::dropHintWindows() {
    if (!weaponHintDialog_) return;
    weaponHintDialog_->removeFromParent();
    weaponHintDialog_->destroy();
    weaponHintDialog_.reset();
}

void Single::start() {
    Analytics::getInstance().trackScreen("game");
}

void Single::stop(bool) {
    if (auto main = Main::getInstance()) main->slowDown();
}

void Single::restart() {
    trackLevel(locId_, level_.get(), Analytics::LEVEL_RESTART);
    auto keep = self<Single>();
    stop(true);
    initialize(locId_, level_);
    start();
}

void Single::quit() {
    auto keep = self<Single>();
    menu2::campaign::LevelEvent event(menu2::campaign::LevelEvent::END_GAME, locId_, level_, win_);
    TowerDispatcher::getInstance()->dispatchEvent(event);
    GlobalProfile::getInstance().setObject(GlobalProfile::LAST_LEVEL_WIN, win_);
    trackLevel(locId_, level_.get(), Analytics::LEVEL_QUIT);
}

void Single::saveMe() {
    trackLevel(locId_, level_.get(), Analytics::LEVEL_SAVE_ME);
}

void Single::gameOver() {
    win_ = false;
}

void Single::destroy() {
    for (auto* w : std::vector<GameWindow*>{winDialog_.get(), failDialog_.get(), survivalDialog_.get(),
                                            saveMeDialog_.get()})
        if (w) w->destroy();
    dropHintWindows();
    if (pauseMenu_) pauseMenu_->destroy();
    removeChildren();
    winDialog_.reset();
    failDialog_.reset();
    survivalDialog_.reset();
    saveMeDialog_.reset();
    pauseMenu_.reset();
    level_.reset();
    Resources::disposeGame();
    utils::TextUtils::dispose(utils::TextUtils::GAME);
}

void Single::showMenu() {
    if (isMenuShown()) return;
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
    paused_ = true;
}

void Single::unpause() {
    paused_ = false;
}

}  // namespace td::game::ui
