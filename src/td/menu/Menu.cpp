#include "td/menu/Menu.h"

#include "Analytics.h"
#include "IntroImage.h"
#include "StartupBase.h"
#include "platform/app/Application.h"
#include "td/Resources.h"
#include "td/menu2/Menu2.h"
#include "td/profile/ProfileHandler.h"
#include "td/sound/SoundManager.h"
#include "td/utils/TextUtils.h"

namespace td::menu {

Menu::Menu()
    : background_(std::make_shared<IntroImage>(StartupBase::menuTitleVisible)),
      menu2_(std::make_shared<menu2::Menu2>()) {
    addChild(background_);
    addChild(menu2_);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, [this](platform::Event&) { onAddedToStage(); });
}

Menu::~Menu() = default;

void Menu::onAddedToStage() {
    if (added_) return;
    added_ = true;
    profile::ProfileHandler::getInstance().select(0);
    sound::SoundManager::getInstance().playMusic("menu");
}

void Menu::notifyEnd() {
    if (background_) background_->setVisible(true);
    if (menu2_ && menu2_->parent() != this) addChild(menu2_);
}

void Menu::destroy() {
    Resources::disposeMenu();
    if (menu2_) menu2_->destroy();
    menu2_.reset();
    background_.reset();
    removeChildren();
    utils::TextUtils::dispose(utils::TextUtils::MENU);
}

void Menu::back() {
    if (menu2_ && menu2_->isOnStage() && menu2_->hasHistory()) {
        menu2_->back();
        return;
    }
    if (auto* app = platform::Application::current()) app->quit(0);
}

void Menu::unpause() {
    Analytics::getInstance().trackScreen("main");
    sound::SoundManager::getInstance().playMusic("menu");
}

}  // namespace td::menu
