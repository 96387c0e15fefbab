/*
 * Installs the callbacks through which the game's parts reach one another, then supplies the root
 * of the scene and passes pause and resume on to the sound manager. The hooks are set in the
 * constructor, before createRoot() can be called on the object.
 */
#include "GameStartup.h"

#include <string>

#include "Analytics.h"
#include "LocNotifications.h"
#include "Main.h"
#include "Preloader.h"
#include "td/Resources.h"
#include "td/common/ui/ClickSound.h"
#include "td/game/ui/AchievHint.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/achievs/GameServicesHandler.h"
#include "td/profile/ProfileHandler.h"
#include "td/sound/SoundManager.h"

GameStartup::GameStartup(platform::Application& app) : Startup(app) {
    // The sound manager is fetched inside the callback, at each click, so installing the hook does
    // not create it and no reference to an old one is kept.
    td::common::ui::ClickSound::setPlayer(
        [](const std::string& id) { td::sound::SoundManager::getInstance().playSound(id); });
    Analytics::setEnglishText([](const std::string& key) { return td::Resources::getEnText(key); });
    LocNotifications::setText([](const std::string& key) { return td::Resources::getText(key); });
    td::profile::ProfileHandler::connectConfig();
    td::menu2::EnergyHandler::setReminder(
        [](std::uint32_t delay) { LocNotifications::getInstance().setEnergyNotification(delay); });
    // An achievement completed during a battle shows its banner over it.
    td::game::ui::AchievHint::connect();
    td::menu2::achievs::GameServicesHandler::setAchievsChanged([] {
        // The screen root may not exist when achievements change; the update is then skipped.
        if (auto main = Main::getInstance()) main->refreshAchievs();
    });
}

std::shared_ptr<platform::DisplayObject> GameStartup::createRoot() {
    return std::make_shared<Preloader>();
}

void GameStartup::pauseSound() {
    td::sound::SoundManager::getInstance().pause();
}

void GameStartup::resumeSound() {
    td::sound::SoundManager::getInstance().unpause();
}
