/*
 * Lets the player start, restart or leave a level and pick boosts for it, through one shared
 * window. getInstance builds the controls once, and init then supplies the location, the level and
 * the battle flag before each showing. That flag decides what the buttons do: without it,
 * startLevel announces the chosen level and mode through TowerDispatcher; with it, they act on the
 * battle held by Main. Boost tiles open BoostDialog, which calls back to refresh them.
 */
#include "td/menu2/MapInfo.h"

#include "Main.h"
#include "platform/anim/TweenClock.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/VerticalLayout.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/MapUtils.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/BoostButton.h"
#include "td/menu2/BoostDialog.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/menu2/shop/ShopDialog.h"
#include "td/parser/BoostTemplate.h"
#include "td/parser/LevelTemplate.h"
#include "td/profile/Profile.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

std::shared_ptr<MapInfo> MapInfo::instance_;

// build runs after make_shared and not in the constructor, because it takes a weak pointer to the
// window through self, which needs an owning shared pointer to exist.
std::shared_ptr<MapInfo> MapInfo::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<MapInfo>();
        utils::Singletons::enrol(&MapInfo::resetInstance);
        instance_->build();
    }
    return instance_;
}

void MapInfo::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

void MapInfo::detachInstance() {
    if (instance_) instance_->detach();
}

MapInfo::MapInfo() : GameWindow(TextUtils::ALL) {}

MapInfo::~MapInfo() = default;

void MapInfo::build() {
    createMainGroup();
    static_cast<platform::LinearLayout&>(*mainGroup_->layout()).setGap(40.f);
    mainGroup_->addChild(createTitle(WIDTH));
    auto block = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(25.f));
    std::vector<std::shared_ptr<platform::TextField>> captions;
    block->addChild(createTextWithBack("MAP_INFO_BUY_BOOSTS", 24, WIDTH, &captions));
    // The caption is kept so that readTexts can write it again after a change of language.
    if (!captions.empty()) boostText_ = captions.front();
    auto rowHolder = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    rowHolder->setWidth(WIDTH);
    auto row = platform::LayoutGroup::create(std::make_shared<platform::HorizontalLayout>());
    static_cast<platform::LinearLayout&>(*row->layout()).setGap(20.f);
    // The window owns its tiles and buttons, so a strong pointer in their callbacks would form a
    // cycle and keep the window alive for good.
    std::weak_ptr<MapInfo> weak = self<MapInfo>();
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto tile = std::make_shared<BoostButton>(i);
        tile->setClickFunction(
            [weak](const std::any& arg) {
                auto info = weak.lock();
                // The pointer form of any_cast gives null for an argument of another type, so such
                // a click is ignored instead of throwing.
                const auto* boost = std::any_cast<std::shared_ptr<parser::BoostTemplate>>(&arg);
                if (info && boost) info->showDialog(*boost);
            },
            tile->getTemplate());
        boosts_.push_back(tile);
        row->addChild(tile);
    }
    platform::LayoutData::setAnchors(row, getHCLayoutData());
    rowHolder->addChild(row);
    block->addChild(rowHolder);
    mainGroup_->addChild(block);
    // readTexts labels these buttons by position, so its key list has to keep the same order.
    mainGroup_->addChild(createButtons(3, {"MAP_INFO_START", "MAP_INFO_SURVIVAL", "MAP_INFO_QUIT"},
                                       {[weak] {
                                            if (auto d = weak.lock()) d->start();
                                        },
                                        [weak] {
                                            if (auto d = weak.lock()) d->startSurvival();
                                        },
                                        [weak] {
                                            if (auto d = weak.lock()) d->quit();
                                        }},
                                       WIDTH));
    dialog_ = std::make_shared<shop::ShopDialog>(TextUtils::ALL);
    dialog_->build();
    readTexts();
}

// build asks for the title before init has set a level; both ids are then 0.
std::string MapInfo::titleText() const {
    return game::maps::MapUtils::getMapTitle(locId_, level_ ? level_->getId() : 0,
                                             level_ ? level_->getMapId() : 0);
}

void MapInfo::readTexts() {
    setTitle(titleText());
    if (boostText_) {
        boostText_->setText(Resources::getText("MAP_INFO_BUY_BOOSTS"));
        boostText_->setFont(TextUtils::adaptFont("jura"));
    }
    static const char* const keys[] = {"MAP_INFO_START", "MAP_INFO_SURVIVAL", "MAP_INFO_QUIT"};
    for (std::size_t i = 0; i < buttons_.size() && i < 3; ++i)
        buttons_[i]->setText(Resources::getText(keys[i]));
    // The window is fitted last, when the title, caption and button texts are in place.
    adjustWindow();
}

// The fields are set first because readTexts builds the title from them. Call this before start or
// startSurvival: without a level, startLevel just closes the window.
void MapInfo::init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level, bool game) {
    locId_ = locId;
    level_ = std::move(level);
    game_ = game;
    refreshButtons();
    readTexts();
}

void MapInfo::refreshButtons() {
    for (const auto& tile : boosts_) tile->init(nullptr);
}

void MapInfo::showDialog(const std::shared_ptr<parser::BoostTemplate>& boost) {
    auto dialog = BoostDialog::getInstance();
    std::weak_ptr<MapInfo> weak = self<MapInfo>();
    // The callback holds the window weakly, so a dialog that keeps it does not prolong the
    // window's life.
    dialog->init(locId_, level_, boost, [weak] {
        if (auto d = weak.lock()) d->refreshButtons();
    });
    if (auto* owner = parent()) owner->addChild(dialog);
}

// Closes the window even when there is no level to start. The local copy keeps the level alive
// through the dispatch, should a listener call init or destroy here. The mode is selected before
// the event goes out, so listeners receive the level with it already set: 0 from start, 1 from
// startSurvival.
void MapInfo::startLevel(std::uint32_t mode) {
    hide();
    if (!level_) return;
    auto level = level_;
    level->selectMode(mode);
    campaign::LevelEvent event(campaign::LevelEvent::START_GAME, locId_, level);
    game::TowerDispatcher::getInstance()->dispatchEvent(event);
}

void MapInfo::start() {
    if (game_) {
        hide();
        if (auto main = Main::getInstance())
            if (auto battle = main->getGame()) battle->restart();
        return;
    }
    // Copied before the dispatch, during which a listener could give the window another location.
    // The check below then uses the location that was started: 2 and above call setObject, 0 and 1
    // do not.
    const std::uint32_t locId = locId_;
    startLevel(0);
    if (locId >= 2) profile::ProfileHandler::getInstance().setObject(3);
}

// The key carries the slot's index, so slot 2 reads "survivalUnlocked2" and each slot unlocks
// separately. A stored true answers at once, whatever the profile says later. Otherwise a passed
// last level or at least one star on it unlocks survival; if neither holds, nothing is written.
bool MapInfo::isSurvivalUnlocked() {
    auto& handler = profile::ProfileHandler::getInstance();
    const std::string key = std::string(SURVIVAL_UNLOCKED) + std::to_string(handler.getIndex());
    auto& settings = GlobalProfile::getInstance();
    if (settings.getBoolean(key, false)) return true;
    const auto& profile = handler.getProfile();
    if (!profile.isLastLevelPassed() && profile.getLastLevelStars() == 0) return false;
    settings.setObject(key, true);
    return true;
}

void MapInfo::startSurvival() {
    if (!isSurvivalUnlocked()) {
        // The message lies on Main and not on this window, which stays open beneath its own
        // refusal.
        dialog_->initLabel("NO_SURVIVAL_TITLE", "NO_SURVIVAL_TEXT", "SHOP_DIALOG_CLOSE", true, nullptr, true);
        if (auto main = Main::getInstance()) main->addChild(dialog_);
        return;
    }
    // Over a battle this does the same as start: it restarts the battle and selects no mode.
    if (game_) {
        hide();
        if (auto main = Main::getInstance())
            if (auto battle = main->getGame()) battle->restart();
        return;
    }
    startLevel(1);
}

// The back key arrives here too. Between battles it merely closes the window; over a battle it
// also leaves that battle.
void MapInfo::quit() {
    hide();
    if (!game_) return;
    if (auto main = Main::getInstance())
        if (auto battle = main->getGame()) battle->quit();
}

// The tweens of the window and its back group are stopped before finalize, so none goes on
// changing them afterwards. A window neither attached nor shown needs no finalize.
void MapInfo::detach() {
    auto& clock = platform::TweenClock::instance();
    clock.removeTweens(weak_from_this());
    if (getBackGroup()) clock.removeTweens(getBackGroup());
    if (parent() || isShown()) finalize();
}

void MapInfo::onLangChanged() {
    GameWindow::onLangChanged();
    readTexts();
}

void MapInfo::destroy() {
    // Holds the window until the method ends, since clearing instance_ below may drop the last
    // other reference to it.
    auto keep = self<MapInfo>();
    for (const auto& tile : boosts_) tile->destroy();
    boosts_.clear();
    boostText_.reset();
    level_.reset();
    BoostDialog::resetInstance();
    if (dialog_) {
        // The message may still lie on Main, where clearing this window would not reach it.
        dialog_->removeFromParent();
        dialog_->destroy();
    }
    dialog_.reset();
    GameWindow::destroy();
    // The comparison keeps the shared instance in place when some other MapInfo is destroyed.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu2
