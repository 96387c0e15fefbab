#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace td::menu2::upgrades {

// Texts, pictures and analytics ids of the upgrades and of their trees.
class UpgradeUtils {
public:
    // "UP_005_TITLE" and its description; an empty text falls back to "Upgrade Title 5".
    static std::string getTitle(std::uint32_t id);
    static std::string getDescription(std::uint32_t id);
    // The title of an object's tree: "UP_PAGE_TITLE_08"; "Upgrades of 8" when empty.
    static std::string getPageStr(std::uint32_t id);
    // The English title as an analytics id.
    static std::string getAnalyticsID(std::uint32_t id);
    // "upgrades/<id>" of the menu atlas from 200 on, else of the second common atlas.
    static std::shared_ptr<platform::Texture> getTexture(std::uint32_t id);
    static std::shared_ptr<platform::Image> getImage(std::uint32_t id);
};

}  // namespace td::menu2::upgrades
