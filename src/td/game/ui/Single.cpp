#include "td/game/ui/Single.h"

#include "Analytics.h"
#include "Main.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/game/TowerDispatcher.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

Single::Single() = default;
Single::~Single() = default;

void Single::initialize(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    locId_ = locId;
    level_ = std::move(level);
}

void Single::start() {
    started_ = true;
    Analytics::getInstance().trackScreen("game");
}

void Single::stop(bool) {
    started_ = false;
    if (auto main = Main::getInstance()) main->slowDown();
}

void Single::destroy() {
    removeChildren();
    Resources::disposeGame();
    utils::TextUtils::dispose(utils::TextUtils::GAME);
}

void Single::showMenu() {
    if (menuShown_) return;
    menuShown_ = true;
    pause();
    if (auto main = Main::getInstance()) main->pause();
}

void Single::hideMenu() {
    if (!menuShown_) return;
    menuShown_ = false;
    unpause();
    if (auto main = Main::getInstance()) main->unpause();
}

void Single::quit(bool win) {
    auto keep = weak_from_this().lock();
    menu2::campaign::LevelEvent event(menu2::campaign::LevelEvent::END_GAME, locId_, level_, win);
    TowerDispatcher::getInstance()->dispatchEvent(event);
    GlobalProfile::getInstance().setObject(GlobalProfile::LAST_LEVEL_WIN, win);
    if (level_) {
        auto mode = level_->getMode();
        Analytics::getInstance().trackLevelEvent(locId_, level_->getId(), mode ? mode->getId() : 0,
                                                 Analytics::LEVEL_QUIT);
    }
}

void Single::pause() {
    setTouchable(false);
}

void Single::unpause() {
    setTouchable(true);
}

}  // namespace td::game::ui
