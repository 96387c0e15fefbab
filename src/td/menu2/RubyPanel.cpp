/*
 * Shows the ruby balance and lays out the right end of the top bar. A ruby event or a return to
 * the foreground leads to refresh, which sets the text and then runs layOut; that places the plus
 * sign, the number and the icon from right to left and passes the icon's x on to the star panel.
 * The listeners that listen registers on the dispatcher and the stage are taken off by destroy or
 * the destructor.
 */
#include "td/menu2/RubyPanel.h"

#include <string>

#include "Main.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/common/ui/Button.h"
#include "td/game/GameEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/menu2/StarPanel.h"
#include "td/menu2/shop/Shop.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

RubyPanel::RubyPanel(std::weak_ptr<StarPanel> stars) : stars_(std::move(stars)) {
    icon_ = Resources::getImage(Resources::COMMON_UI, Resources::rubyBig);
    icon_->setScale(0.84f);
    text_ = TextUtils::createTextField(TextUtils::MENU, 0, 10, 0xFFFFFF, "0", 21, 0, "left", "jura", 0, true);
    text_->setAutoScale(true);
    plus_ = common::ui::Button::create();
    plus_->setUpSkin(Resources::getImage(Resources::COMMON_UI, "rubyPlus"));
    addChild(icon_);
    addChild(text_);
    addChild(plus_);
    addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event& e) {
        auto& touch = static_cast<platform::TouchEvent&>(e);
        if (!touch.getTouch(this, platform::TouchPhase::Ended)) return;
        auto owner = parent() ? parent()->self<platform::Sprite>() : nullptr;
        shop::Shop::showShop(owner.get(), 0, true);
    });
    // The panel may be built before it has a stage, so listen runs again once it is added to one.
    addEventListener(platform::Event::ADDED_TO_STAGE, this, [this](platform::Event&) { listen(); });
    listen();
}

RubyPanel::~RubyPanel() {
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(platform::Event::ACTIVATE, this);
        stage->removeEventListener(platform::Event::DEACTIVATE, this);
    }
    if (listening_)
        game::TowerDispatcher::getInstance()->removeEventListener(game::GameEvent::GLOBAL_RUBY, this);
}

// Can be called repeatedly: listening_ guards the dispatcher and stage_ guards the stage, so
// neither registration is doubled while it stands. Without a stage the second half is left to a
// later call.
void RubyPanel::listen() {
    if (!listening_) {
        listening_ = true;
        game::TowerDispatcher::getInstance()->addEventListener(game::GameEvent::GLOBAL_RUBY, this,
                                                               [this](platform::Event&) { refresh(); });
    }
    if (stage_.lock()) return;
    platform::Stage* s = stage();
    if (!s) return;
    auto shared = s->self<platform::Stage>();
    stage_ = shared;
    shared->addEventListener(platform::Event::ACTIVATE, this, [this](platform::Event&) {
        // Set before refresh, which would otherwise change the number but skip the layout.
        active_ = true;
        refresh();
    });
    shared->addEventListener(platform::Event::DEACTIVATE, this,
                             [this](platform::Event&) { active_ = false; });
}

void RubyPanel::refresh() {
    if (!text_) return;
    text_->setText(std::to_string(RubyManager::getInstance().getRubies()));
    if (active_) layOut();
}

void RubyPanel::layOut() {
    plus_->validate();  // its width is known only once its skin is measured
    // With a side offset of 0 and a plus sign 40 wide, plusX is 705; a number 50 wide then starts
    // at 648 and the icon ends at 642.
    const float plusX = 768.f - static_cast<float>(Main::SCREEN_X_OFFSET) - 23.f - plus_->width();
    plus_->setPosition(plusX, 4.f);
    text_->setX(plusX - 7.f - text_->width());
    icon_->setPosition(text_->x() - 6.f - icon_->width(), 0.f);
    if (auto stars = stars_.lock()) stars->updatePosition(icon_->x());
}

void RubyPanel::destroy() {
    if (listening_)
        game::TowerDispatcher::getInstance()->removeEventListener(game::GameEvent::GLOBAL_RUBY, this);
    // Cleared so that the destructor does not remove the dispatcher listener a second time.
    listening_ = false;
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(platform::Event::ACTIVATE, this);
        stage->removeEventListener(platform::Event::DEACTIVATE, this);
    }
    stage_.reset();
    removeChildren();
    if (plus_) plus_->destroy();
    plus_.reset();
}

}  // namespace td::menu2
