#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace td::menu2::wiki {

// The encyclopedia's pictures and texts of enemies and spells.
class WikiUtils {
public:
    // "wiki/m01" ... for kinds below 21, "wiki/s01" ... from 21 on; enemy 1's when absent.
    static std::shared_ptr<platform::Texture> getMobTexture(std::uint32_t id);
    static std::shared_ptr<platform::Image> getMobImage(std::uint32_t id);
    static std::string getMobName(std::uint32_t id);
    static std::string getMobDescription(std::uint32_t id);

    static bool isSpell(std::uint32_t id) { return id >= 30 && id <= 32; }
    // "wiki/ray" (30), "wiki/mine" (31), "wiki/rock" (32); other ids as 30.
    static std::shared_ptr<platform::Texture> getSpellTexture(std::uint32_t id);
    static std::shared_ptr<platform::Image> getSpellImage(std::uint32_t id);
    static std::string getSpellName(std::uint32_t id);
    static std::string getSpellDescription(std::uint32_t id);
};

}  // namespace td::menu2::wiki
