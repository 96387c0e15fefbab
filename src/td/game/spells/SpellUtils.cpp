/*
 * Answers questions about a spell from its id alone, without any state of its own. Texts are
 * looked up by a key built from the id, while pictures, records, damage and pool keys come from a
 * switch on the id. That switch first passes through known(), which turns a foreign id into the
 * ray's, so each default branch serves both the ray and unknown ids.
 */
#include "td/game/spells/SpellUtils.h"

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/towers/Pictures.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealMineTemplate.h"
#include "td/parser/RealRayTemplate.h"
#include "td/parser/RealRockTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::spells {
namespace {

std::string keyed(const char* pattern, std::uint32_t id) {
    std::string key = pattern;
    // The pattern must contain "{0}": without it find() returns npos and replace() throws. Id 31
    // turns "SPELL_{0}_TITLE" into "SPELL_31_TITLE".
    key.replace(key.find("{0}"), 3, utils::TextUtils::leadingZero(id));
    return key;
}

std::uint32_t known(std::uint32_t id) {
    return SpellUtils::isSpell(id) ? id : SpellUtils::RAY_ID;
}

}  // namespace

std::string SpellUtils::getName(std::uint32_t id) {
    // The id is used as given here, not passed through known(), so id 40 without a text yields
    // "Spell Name 40" and not the ray's title.
    std::string text = Resources::getText(keyed("SPELL_{0}_TITLE", id));
    return text.empty() ? "Spell Name " + std::to_string(id) : text;
}

std::string SpellUtils::getDescription(std::uint32_t id) {
    std::string text = Resources::getText(keyed("SPELL_{0}_DESCR", id));
    return text.empty() ? "Spell Description " + std::to_string(id) : text;
}

std::shared_ptr<platform::Texture> SpellUtils::getTexture(std::uint32_t id) {
    switch (known(id)) {
        case MINE_ID:
            return towers::Pictures::one("commonUi2", "wiki/mine");
        case ROCK_ID:
            return towers::Pictures::one("commonUi2", "wiki/rock");
        default:
            return towers::Pictures::one("commonUi2", "wiki/ray");
    }
}

std::shared_ptr<platform::Image> SpellUtils::getImage(std::uint32_t id) {
    return platform::Image::create(getTexture(id));
}

std::shared_ptr<const parser::SpellTemplate> SpellUtils::getTemplate(std::uint32_t id) {
    const auto& config = parser::ConfigParser::getInstance();
    switch (known(id)) {
        case MINE_ID:
            return config.getMine();
        case ROCK_ID:
            return config.getRock();
        default:
            return config.getRay();
    }
}

double SpellUtils::getDamage(std::uint32_t id) {
    const auto& config = parser::ConfigParser::getInstance();
    switch (known(id)) {
        case MINE_ID:
            // The record and its info are both checked, as either may be absent; the damage is
            // then 0.
            return config.getMine() && config.getMine()->getInfo() ? config.getMine()->getInfo()->getDamage()
                                                                   : 0;
        case ROCK_ID:
            return 0;
        default:
            return config.getRay() && config.getRay()->getInfo() ? config.getRay()->getInfo()->getDamage()
                                                                 : 0;
    }
}

std::string SpellUtils::getPoolKey(std::uint32_t id) {
    // An unknown id such as 99 shares the ray's key "dr".
    switch (known(id)) {
        case MINE_ID:
            return "mn";
        case ROCK_ID:
            return "rc";
        default:
            return "dr";
    }
}

}  // namespace td::game::spells
