/*
 * Turns a boost id into its texts, picture and analytics id. Texts are looked up under a key built
 * from the id, and an empty result is replaced by a numbered placeholder. Pictures go from id to
 * name to texture to image, and an unknown id ends that chain in null.
 */
#include "td/menu2/BoostUtils.h"

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

namespace {
std::string key(std::uint32_t id, const char* part) {
    return "BOOST_" + TextUtils::leadingZero(id) + part;
}
}  // namespace

std::string BoostUtils::getName(std::uint32_t id) {
    // An empty title for id 7 yields "Boost Name 7", so a gap in the texts shows up on screen.
    std::string text = Resources::getText(key(id, "_TITLE"));
    return text.empty() ? "Boost Name " + std::to_string(id) : text;
}

std::string BoostUtils::getEnName(std::uint32_t id) {
    std::string text = Resources::getEnText(key(id, "_TITLE"));
    return text.empty() ? "Boost Name " + std::to_string(id) : text;
}

std::string BoostUtils::getAnalyticsID(std::uint32_t id) {
    // Built from the English title, so the id stays the same whatever language the player uses.
    return TextUtils::toAnalyticsID(getEnName(id));
}

std::string BoostUtils::getDescription(std::uint32_t id) {
    std::string text = Resources::getText(key(id, "_DESCR"));
    return text.empty() ? "Boost Description " + std::to_string(id) : text;
}

std::string BoostUtils::getPictureName(std::uint32_t id) {
    switch (id) {
        case HP:
            return "boosts/hp";
        case DAMAGE:
            return "boosts/damage";
        case MINING:
            return "boosts/mining";
        default:
            return {};
    }
}

std::shared_ptr<platform::Texture> BoostUtils::getTexture(std::uint32_t id) {
    const std::string name = getPictureName(id);
    if (name.empty()) return nullptr;
    return Resources::getTexture(Resources::COMMON_UI2, name);
}

std::shared_ptr<platform::Image> BoostUtils::getImage(std::uint32_t id) {
    auto texture = getTexture(id);
    // Callers must expect null here; BoostButton then simply leaves the picture out.
    return texture ? platform::Image::create(texture) : nullptr;
}

}  // namespace td::menu2
