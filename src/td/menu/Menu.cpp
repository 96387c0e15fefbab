/*
 * Puts the backdrop and the shell of pages on screen for the selected profile slot. Arrival on the
 * stage selects slot 0, and every selection ends in notifyEnd, which rebuilds the child list from
 * nothing. Whatever else should be visible, such as the licence window, therefore has to be added
 * after it.
 */
#include "td/menu/Menu.h"

#include "Analytics.h"
#include "platform/app/Application.h"
#include "platform/services/Services.h"
#include "td/Resources.h"
#include "td/menu/Background.h"
#include "td/menu/LicenseDialog.h"
#include "td/menu/ProfileButton.h"
#include "td/menu2/BoostDialog.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/settings/Settings.h"
#include "td/profile/ProfileHandler.h"
#include "td/sound/SoundManager.h"
#include "td/utils/TextUtils.h"

namespace td::menu {

Menu::Menu() {
    for (std::uint32_t id = 0; id < 3; ++id) profiles_.push_back(std::make_shared<ProfileButton>(id));
    // These functions hold a raw pointer to the menu; destroy has the buttons drop them.
    profiles_[0]->setClickFunction([this] { selectProfile(0); });
    profiles_[1]->setClickFunction([this] { selectProfile(1); });
    profiles_[2]->setClickFunction([this] { unlock(); });
    background_ = Background::getInstance();
    Analytics::getInstance().trackScreen("main");
    menu2_ = std::make_shared<menu2::Menu2>();
    resize();
    addEventListener(platform::Event::ADDED_TO_STAGE, this, [this](platform::Event&) { onAddedToStage(); });
}

Menu::~Menu() = default;

void Menu::onAddedToStage() {
    // The event can come again if the menu is put back on the stage; the set-up runs once.
    if (added_) return;
    added_ = true;
    // The automatic rating offer, when the rating service says its time has come.
    if (auto rating = platform::Services::ratingPrompt())
        if (rating->isAvailable() && rating->conditionsMet() && menu2_ && menu2_->getSettings())
            menu2_->getSettings()->rate(false);
    // Must come before the licence window is added, because it removes all children.
    selectProfile(0);
    if (!LicenseDialog::isAccepted()) {
        if (license_) license_->destroy();
        license_ = std::make_shared<LicenseDialog>();
        license_->build();
        addChild(license_);
    }
}

void Menu::selectProfile(std::uint32_t id) {
    profile::ProfileHandler::getInstance().select(id);
    notifyEnd();
}

// The adding order is the drawing order: backdrop first, shell above. The shell is initialised
// anew on each call, so it picks up the slot just selected.
void Menu::notifyEnd() {
    removeChildren();
    if (background_) addChild(background_);
    if (menu2_) {
        menu2_->init();
        addChild(menu2_);
    }
}

void Menu::destroy() {
    Resources::disposeMenu();
    // The windows made once for the whole run forget this menu before it goes.
    menu2::MapInfo::detachInstance();
    menu2::BoostDialog::detachInstance();
    menu2::EnergyDialog::detachInstance();
    removeChildren();
    if (license_) license_->destroy();
    license_.reset();
    if (menu2_) menu2_->destroy();
    menu2_.reset();
    for (const auto& p : profiles_) p->destroy();
    profiles_.clear();
    // This also forgets the shared backdrop, so the next menu creates its own.
    if (background_) background_->destroy();
    background_.reset();
    utils::TextUtils::dispose(utils::TextUtils::MENU);
}

void Menu::back() {
    // The shell is asked only while it is a direct child of the menu; otherwise back ends the
    // application with code 0.
    if (menu2_ && menu2_->parent() == this && menu2_->isBackAvailable()) {
        menu2_->handleBackButton();
        return;
    }
    if (auto* app = platform::Application::current()) app->quit(0);
}

// The three tiles stand at y 200, 329 and 458.
void Menu::resize() {
    for (std::size_t i = 0; i < profiles_.size(); ++i)
        profiles_[i]->setPosition(205.f, 200.f + 129.f * static_cast<float>(i));
    if (menu2_) menu2_->placeUI();
}

void Menu::unlock() {
    // unlock takes no slot number, so the slot is selected first.
    profile::ProfileHandler::getInstance().select(2);
    profile::ProfileHandler::getInstance().unlock();
    notifyEnd();
}

void Menu::hideProfiles() {
    for (const auto& p : profiles_) p->setAlpha(0.f);
}

// Only the backdrop is put back here; the shell returns with the next notifyEnd.
void Menu::unpause() {
    removeChildren();
    if (background_) addChild(background_);
    Analytics::getInstance().trackScreen("main");
    for (const auto& p : profiles_) p->refresh();
    sound::SoundManager::getInstance().playMusic("menu");
}

}  // namespace td::menu
