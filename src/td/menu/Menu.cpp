#include "td/menu/Menu.h"

#include "Analytics.h"
#include "platform/app/Application.h"
#include "td/menu2/Menu2.h"

namespace td::menu {

Menu::Menu() : menu2_(std::make_shared<menu2::Menu2>()) {
    addChild(menu2_);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, [this](platform::Event&) { onAddedToStage(); });
}

Menu::~Menu() = default;

void Menu::onAddedToStage() {
    if (added_)
        return;
    added_ = true;
}

void Menu::notifyEnd() {
    if (background_)
        background_->setVisible(true);
    if (menu2_ && menu2_->parent() != this)
        addChild(menu2_);
}

void Menu::destroy() {
    if (menu2_)
        menu2_->destroy();
    menu2_.reset();
    background_.reset();
    removeChildren();
}

void Menu::back() {
    if (menu2_ && menu2_->isOnStage() && menu2_->hasHistory()) {
        menu2_->back();
        return;
    }
    if (auto* app = platform::Application::current())
        app->quit(0);
}

void Menu::unpause() { Analytics::getInstance().trackScreen("main"); }

}  // namespace td::menu
