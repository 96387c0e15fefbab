/*
 * Makes text fields and keeps a shared reference to each in a static map keyed by group, so that a
 * whole group can be redrawn or disposed in one call. Font face, size and line-breaking rules
 * follow the language in Constants::LANG, looked up in Languages when a field is created. A field
 * stays referenced here until its group is disposed or the registry is reset. A static initialiser
 * hands useLanguage to LangManager, so language changes arrive without a call from the screens.
 */
#include "td/utils/TextUtils.h"

#include <cmath>

#include "Analytics.h"
#include "Constants.h"
#include "StartupBase.h"
#include "platform/text/TextField.h"
#include "td/LangManager.h"
#include "td/Languages.h"
#include "td/utils/Singletons.h"

namespace td::utils {

namespace {

// The text engine follows the game's language from the first one chosen on, ahead of every
// screen that re-reads its texts on a change.
[[maybe_unused]] const bool kFollowsLanguage = [] {
    LangManager::setLanguageFollower(&TextUtils::useLanguage);
    return true;
}();

}  // namespace

std::map<std::uint32_t, std::vector<std::shared_ptr<platform::TextField>>>& TextUtils::registry() {
    static std::map<std::uint32_t, std::vector<std::shared_ptr<platform::TextField>>> groups;
    // Each access enrols the reset again, which moves it to the end of the teardown list. When
    // resetRegistry runs as the teardown it passes through here too, and Singletons ignores that
    // call.
    Singletons::enrol(&TextUtils::resetRegistry);
    return groups;
}

// Two names are mapped, "molot" and "jura". Another name, an unknown language, or a language with
// no face of its own gives the requested font back unchanged.
std::string TextUtils::adaptFont(std::string_view font, std::string_view code) {
    const std::string_view lang = code.empty() ? std::string_view(Constants::LANG) : code;
    const Languages::Language* language = Languages::find(lang);
    if (!language) return std::string(font);
    const std::string_view face = font == "molot"  ? language->titleFont
                                  : font == "jura" ? language->textFont
                                                   : std::string_view();
    return std::string(face.empty() ? font : face);
}

std::uint32_t TextUtils::sizeFor(std::string_view font, std::uint32_t size) {
    const Languages::Language* language = Languages::find(Constants::LANG);
    if (!language || font != "molot" || language->titleScale == 1.0) return size;
    // The fraction is cut off, not rounded: size 15 at a scale of 1.15 is 17.25 and gives 17.
    return static_cast<std::uint32_t>(std::trunc(static_cast<double>(size) * language->titleScale));
}

std::shared_ptr<platform::TextField> TextUtils::createTextField(std::uint32_t type, int x, int y,
                                                                std::uint32_t color, const std::string& text,
                                                                std::uint32_t size, double width,
                                                                std::string_view align, std::string_view font,
                                                                int height, bool forcedFont) {
    const std::string face = forcedFont ? std::string(font) : adaptFont(font);
    // Lines break by the rules of the language the game shows.
    useLanguage(Constants::LANG);
    // The size is looked up by the font asked for, not by the adapted face, because sizeFor
    // compares against "molot". The scale therefore applies to a forced font as well.
    auto field = platform::TextField::create(width > 0 ? static_cast<float>(width) : 0.0f,
                                             height > 0 ? static_cast<float>(height) : 0.0f, text, face,
                                             static_cast<float>(sizeFor(font, size)), color);
    field->setHAlign(align == "center"  ? platform::HAlign::Center
                     : align == "right" ? platform::HAlign::Right
                                        : platform::HAlign::Left);
    field->setVAlign(platform::VAlign::Center);
    field->setPosition(static_cast<float>(x), static_cast<float>(StartupBase::hd ? y + 1 : y));
    if (height > 0)
        field->setAutoSize(platform::AutoSize::None);
    else if (width <= 0)
        field->setAutoSize(platform::AutoSize::BothDirections);
    else
        field->setAutoSize(platform::AutoSize::Vertical);
    field->setTouchable(false);
    registry()[type].push_back(field);
    return field;
}

void TextUtils::dispose(std::uint32_t type) {
    auto& groups = registry();
    auto it = groups.find(type);
    if (it == groups.end()) return;
    // The list is moved out and the group erased before the first dispose, so anything that
    // reaches the registry during disposal finds the group gone and cannot upset this loop.
    auto fields = std::move(it->second);
    groups.erase(it);
    for (auto& field : fields) field->dispose();
}

void TextUtils::redraw() {
    for (auto& [type, fields] : registry())
        for (auto& field : fields) field->redraw();
}

void TextUtils::useLanguage(const std::string& code) {
    if (!code.empty()) platform::TextField::setDefaultLanguage(code);
}

std::size_t TextUtils::count(std::uint32_t type) {
    auto it = registry().find(type);
    return it == registry().end() ? 0 : it->second.size();
}

void TextUtils::resetRegistry() {
    registry().clear();
}

std::string TextUtils::leadingZero(long long n, int order) {
    std::string out;
    // With order 3, 7 gives "007" and 42 gives "042"; with another order, 7 gives "07" and 42
    // stays "42".
    if (order == 3 && n < 100) out += "0";
    if (n < 10) out += "0";
    return out + std::to_string(n);
}

std::string TextUtils::toAnalyticsID(std::string_view text) {
    return Analytics::toAnalyticsId(text);
}

bool TextUtils::isEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

std::uint32_t TextUtils::ptToPx(std::uint32_t size) {
    // Truncates: 12 gives 15.96 and so 15.
    return static_cast<std::uint32_t>(std::trunc(static_cast<double>(size) * 1.33));
}

}  // namespace td::utils
