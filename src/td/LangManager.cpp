/*
 * Settles the language at start from the device and the settings, and switches it later on
 * request. Both paths set Constants::LANG first and then tell the follower; only a switch also
 * dispatches an event.
 */
#include "td/LangManager.h"

#include "Constants.h"
#include "platform/device/Device.h"
#include "td/GlobalProfile.h"
#include "td/Languages.h"
#include "td/utils/Singletons.h"

namespace td {

std::shared_ptr<LangManager> LangManager::instance_;

std::shared_ptr<LangManager> LangManager::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<LangManager>();
        utils::Singletons::enrol(&LangManager::resetInstance);
    }
    return instance_;
}

void LangManager::resetInstance() {
    instance_.reset();
}

LangManager::LanguageFollower& LangManager::follower() {
    // A local static is built on first use, so a follower can be set even while other statics are
    // still being initialised.
    static LanguageFollower follower;
    return follower;
}

void LangManager::setLanguageFollower(LanguageFollower fn) {
    follower() = std::move(fn);
}

void LangManager::languageSet() {
    if (auto& follow = follower()) follow(Constants::LANG);
}

std::string LangManager::deviceCode() {
    auto& device = platform::Device::instance();
    std::string code = device.language();
    if (code == Languages::UNKNOWN) {
        auto preferred = device.preferredLanguages();
        // Cuts a tag such as "pt-BR" down to "pt".
        code = preferred.empty() ? std::string() : preferred.front().substr(0, 2);
    }
    return Languages::isSupported(code) ? code : std::string(Languages::ENGLISH);
}

void LangManager::init() {
    auto& settings = GlobalProfile::getInstance();
    std::string device = deviceCode();
    auto lastSystem = settings.getString(GlobalProfile::LAST_SYSTEM_LANG);
    // A new device language overrides the player's choice. With "de" remembered and "fr" chosen,
    // "fr" stays while the device reports "de"; once it reports "es", both settings become "es".
    if (!lastSystem || lastSystem->empty() || *lastSystem != device) {
        settings.setString(GlobalProfile::LAST_SYSTEM_LANG, device);
        settings.setString(GlobalProfile::LAST_SELECTED_LANG, device);
    }
    std::string selected = settings.getString(GlobalProfile::LAST_SELECTED_LANG, device).value_or(device);
    // The stored choice is checked again, since the settings may hold a code the game does not
    // accept.
    Constants::LANG = Languages::isSupported(selected) ? selected : std::string(Languages::ENGLISH);
    languageSet();
}

void LangManager::changeLang(const std::string& newLang) {
    if (newLang == Constants::LANG) return;
    GlobalProfile::getInstance().setString(GlobalProfile::LAST_SELECTED_LANG, newLang);
    Constants::LANG = newLang;
    languageSet();
    dispatchEventWith(CHANGE_LANG);
}

}  // namespace td
