#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/EventDispatcher.h"

namespace td {

// Chooses the language at start and announces every change with "changeLang", dispatched
// on this object (not on the app-wide bus) after Constants::LANG holds the new code.
class LangManager : public platform::EventDispatcher {
public:
    static constexpr std::string_view CHANGE_LANG = "changeLang";

    static std::shared_ptr<LangManager> getInstance();
    static void resetInstance();
    static bool hasInstance() { return instance_ != nullptr; }

    // The start language from the device's language, its preferred languages and the
    // settings store; sets Constants::LANG and dispatches nothing.
    void init();
    // Makes `newLang` current, remembers it and dispatches "changeLang"; nothing when it is
    // the current code already.
    void changeLang(const std::string& newLang);

    // The device code as init() sees it: the device language ("xu": the first two letters
    // of the first preferred language), "en" when the game does not accept it.
    static std::string deviceCode();

    // Told the code each time Constants::LANG is set, by init() and by every change, before
    // any "changeLang" listener runs; one follower, kept across resetInstance(). The text
    // engine follows the game's language through it (TextUtils).
    using LanguageFollower = std::function<void(const std::string& code)>;
    static void setLanguageFollower(LanguageFollower follower);

private:
    static LanguageFollower& follower();
    static void languageSet();

    static std::shared_ptr<LangManager> instance_;
};

}  // namespace td
