/*
 * Builds the text keys and picture paths of upgrades from their numeric ids and looks them up in
 * the resources. The text getters pass through orElse(), so an empty text still yields something
 * readable that names the id.
 */
#include "td/menu2/upgrades/UpgradeUtils.h"

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::upgrades {

using utils::TextUtils;

namespace {
std::string key(std::uint32_t id, const char* part) {
    return "UP_" + TextUtils::leadingZero(id, 3) + part;
}
std::string orElse(std::string text, std::string fallback) {
    return text.empty() ? fallback : text;
}
}  // namespace

std::string UpgradeUtils::getTitle(std::uint32_t id) {
    return orElse(Resources::getText(key(id, "_TITLE")), "Upgrade Title " + std::to_string(id));
}

std::string UpgradeUtils::getDescription(std::uint32_t id) {
    return orElse(Resources::getText(key(id, "_DESCR")), "Upgrade Description " + std::to_string(id));
}

// The id here is that of the object owning the tree, not of an upgrade, and its key has its own
// prefix and padding.
std::string UpgradeUtils::getPageStr(std::uint32_t id) {
    return orElse(Resources::getText("UP_PAGE_TITLE_" + TextUtils::leadingZero(id)),
                  "Upgrades of " + std::to_string(id));
}

// Reads the English text whatever language is chosen, so one upgrade reports the same id for all
// players.
std::string UpgradeUtils::getAnalyticsID(std::uint32_t id) {
    return TextUtils::toAnalyticsID(
        orElse(Resources::getEnText(key(id, "_TITLE")), "Upgrade Name " + std::to_string(id)));
}

std::shared_ptr<platform::Texture> UpgradeUtils::getTexture(std::uint32_t id) {
    return Resources::getTexture(id >= 200 ? std::string_view("menuUi") : Resources::COMMON_UI2,
                                 "upgrades/" + std::to_string(id));
}

std::shared_ptr<platform::Image> UpgradeUtils::getImage(std::uint32_t id) {
    return platform::Image::create(getTexture(id));
}

}  // namespace td::menu2::upgrades
