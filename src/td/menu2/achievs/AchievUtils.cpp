/*
 * Looks up achievement texts under resource keys built from the id, and falls back to an English
 * phrase with that id when the text is empty.
 */
#include "td/menu2/achievs/AchievUtils.h"

#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::achievs {
namespace {

std::string key(uint32_t id, const char* part) {
    return "ACHIEV_" + utils::TextUtils::leadingZero(id) + "_" + part;
}

std::string orElse(std::string text, const std::string& fallback) {
    return text.empty() ? fallback : text;
}

}  // namespace

std::string AchievUtils::getTitle(uint32_t id) {
    return orElse(Resources::getText(key(id, "TITLE")), "Achiev Title " + std::to_string(id));
}

std::string AchievUtils::getDescr(uint32_t id) {
    return orElse(Resources::getText(key(id, "DESCR")), "Achiev Description " + std::to_string(id));
}

// Reads the English title whatever language is selected, so the id does not change with the
// player's language.
std::string AchievUtils::getAnalyticsID(uint32_t id) {
    return utils::TextUtils::toAnalyticsID(
        orElse(Resources::getEnText(key(id, "TITLE")), "Achiev " + std::to_string(id)));
}

}  // namespace td::menu2::achievs
