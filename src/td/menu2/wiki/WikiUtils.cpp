/*
 * Turns enemy and spell ids into texture names and text keys, looks them up in the resources and
 * puts a stand-by in place of an absent enemy picture or an empty text. The image getters wrap
 * what the texture getters return.
 */
#include "td/menu2/wiki/WikiUtils.h"

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::wiki {

using utils::TextUtils;

namespace {
// An empty lookup result counts as absent, so a row shows a plain label with its id instead of a
// blank.
std::string orElse(std::string text, std::string fallback) {
    return text.empty() ? fallback : text;
}
// The second series starts again at 1: id 20 is still in the "m" series, while 21 becomes number 1
// of the "s" series.
std::string mobPicture(std::uint32_t id) {
    return id < 21 ? "wiki/m" + TextUtils::leadingZero(id) : "wiki/s" + TextUtils::leadingZero(id - 20);
}
}  // namespace

std::shared_ptr<platform::Texture> WikiUtils::getMobTexture(std::uint32_t id) {
    if (auto texture = Resources::getTexture(Resources::COMMON_UI2, mobPicture(id))) return texture;
    return Resources::getTexture(Resources::COMMON_UI2, "wiki/m01");
}

std::shared_ptr<platform::Image> WikiUtils::getMobImage(std::uint32_t id) {
    return platform::Image::create(getMobTexture(id));
}

std::string WikiUtils::getMobName(std::uint32_t id) {
    return orElse(Resources::getText("MOB_" + TextUtils::leadingZero(id) + "_TITLE"),
                  "Mob Name " + std::to_string(id));
}

std::string WikiUtils::getMobDescription(std::uint32_t id) {
    return orElse(Resources::getText("MOB_" + TextUtils::leadingZero(id) + "_DESCR"),
                  "Mob Description " + std::to_string(id));
}

std::shared_ptr<platform::Texture> WikiUtils::getSpellTexture(std::uint32_t id) {
    const char* name = id == 31 ? "wiki/mine" : id == 32 ? "wiki/rock" : "wiki/ray";
    return Resources::getTexture(Resources::COMMON_UI2, name);
}

std::shared_ptr<platform::Image> WikiUtils::getSpellImage(std::uint32_t id) {
    return platform::Image::create(getSpellTexture(id));
}

// The id goes into the key with its leading zero but into the fallback as it is.
std::string WikiUtils::getSpellName(std::uint32_t id) {
    return orElse(Resources::getText("SPELL_" + TextUtils::leadingZero(id) + "_TITLE"),
                  "Spell Name " + std::to_string(id));
}

std::string WikiUtils::getSpellDescription(std::uint32_t id) {
    return orElse(Resources::getText("SPELL_" + TextUtils::leadingZero(id) + "_DESCR"),
                  "Spell Description " + std::to_string(id));
}

}  // namespace td::menu2::wiki
