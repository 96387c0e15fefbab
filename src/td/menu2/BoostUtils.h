#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace td::menu2 {

// The one-battle boosts: their ids, texts, pictures and analytics id.
class BoostUtils {
public:
    static constexpr std::uint32_t HP = 0, DAMAGE = 1, MINING = 2;

    static std::string getName(std::uint32_t id);
    static std::string getEnName(std::uint32_t id);
    // The English title as an analytics id ("burst_of_fire").
    static std::string getAnalyticsID(std::uint32_t id);
    static std::string getDescription(std::uint32_t id);
    // "boosts/hp", "boosts/damage", "boosts/mining" of "commonUi2"; none for another id.
    static std::string getPictureName(std::uint32_t id);
    static std::shared_ptr<platform::Texture> getTexture(std::uint32_t id);
    static std::shared_ptr<platform::Image> getImage(std::uint32_t id);
};

}  // namespace td::menu2
