/*
 * Answers questions about the machine from values set beforehand, and otherwise from SDL, uname,
 * the DMI files under /sys and the std::chrono clocks. A query tests its stored value or
 * replacement clock first. System answers are fetched again on the next call, except the hardware
 * info, which is kept after the first one. The language query goes through the preferred list and
 * then languageCode(), so setting the list also steers the language unless that was set itself.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <chrono>
#include <fstream>

namespace platform {

namespace {

// A file that cannot be opened gives an empty string, so the fields read from it stay blank.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::vector<std::string> systemLocales() {
    std::vector<std::string> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return tags;
    // SDL ends the array with an entry whose language is null. "pt" with country "BR" becomes
    // "pt-BR"; without a country it stays "pt".
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string tag = l->language;
        if (tag.empty()) continue;
        if (l->country && *l->country) tag += std::string("-") + l->country;
        tags.push_back(std::move(tag));
    }
    SDL_free(locales);
    return tags;
}

}  // namespace

Device& Device::instance() {
    static Device device;
    return device;
}

void Device::resetInstance() {
    // Assigning over the object keeps its address, so references from instance() stay valid and
    // see the defaults.
    instance() = Device();
}

void Device::setScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 0;
    screenHeight_ = height > 0 ? height : 0;
}

std::string Device::osText() const {
    if (osText_) return *osText_;
    std::string text = SDL_GetPlatform();
    utsname u{};
    if (uname(&u) == 0) text += std::string(" ") + u.release;
    return text;
}

const Device::Info& Device::info() const {
    // setInfo() fills the same optional, so a set value stops the system lookup.
    if (!info_) {
        Info i;
        i.manufacturer = firstLine("/sys/class/dmi/id/sys_vendor");
        i.brand = i.manufacturer;
        i.model = firstLine("/sys/class/dmi/id/product_name");
        i.name = i.model;
        i.osName = SDL_GetPlatform();
        utsname u{};
        if (uname(&u) == 0) {
            i.device = u.machine;
            i.osVersion = u.release;
        }
        info_ = std::move(i);
    }
    return *info_;
}

std::string Device::languageCode(const std::string& language, const std::string& country) {
    if (language.size() < 2) return "xu";
    std::string lang;
    // The part before a separator counts: "PT_br" gives "pt". Other than Chinese, a code that is
    // not two letters long, such as "fil", ends as "xu".
    for (char c : language.substr(0, language.find_first_of("-_")))
        lang += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lang == "zh") {
        std::string region;
        for (char c : country) region += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return region == "TW" || region == "HK" || region == "MO" ? "zh-TW" : "zh-CN";
    }
    if (lang.size() != 2) return "xu";
    return lang;
}

std::string Device::language() const {
    if (language_) return *language_;
    std::vector<std::string> tags = preferredLanguages();
    if (tags.empty()) return "xu";
    const std::string& tag = tags.front();
    std::size_t dash = tag.find_first_of("-_");
    return languageCode(tag.substr(0, dash), dash == std::string::npos ? "" : tag.substr(dash + 1));
}

std::vector<std::string> Device::preferredLanguages() const {
    if (preferred_) return *preferred_;
    return systemLocales();
}

void Device::overrideLanguage(const std::string& tag) {
    std::size_t dash = tag.find_first_of("-_");
    language_ = languageCode(tag.substr(0, dash), dash == std::string::npos ? "" : tag.substr(dash + 1));
    preferred_ = std::vector<std::string>{tag};
}

std::int64_t Device::wallClockSeconds() const {
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Device::monotonicMs() const {
    if (monotonicClock_) return monotonicClock_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
