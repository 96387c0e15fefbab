/*
 * Decides whether a tower's tile is open. Holding the tower is enough; failing that, one owned
 * upgrade from its list will do.
 */
#include "td/menu2/wiki/TowerButton.h"

#include "platform/display/Image.h"
#include "td/game/towers/TowerUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/UpgradeTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::wiki {

std::shared_ptr<TowerButton> TowerButton::create(std::uint32_t id,
                                                 std::function<void(std::uint32_t)> wikiFunc) {
    auto tile = std::make_shared<TowerButton>(id, std::move(wikiFunc));
    tile->setUp();
    tile->init();
    return tile;
}

void TowerButton::init() {
    auto& profile = profile::ProfileHandler::getInstance();
    bool open = profile.hasObject(id_);
    // Upgrades are looked up only for ids up to MAGIC_DRONE_ID; a higher id opens by the profile's
    // object entry alone. The list may be null and may hold null entries, and both count as no
    // upgrade owned.
    if (!open && id_ <= game::towers::TowerUtils::MAGIC_DRONE_ID) {
        if (const auto* list =
                parser::ConfigParser::getInstance().getUpgrades(id_, parser::ConfigParser::TOWER_TYPE))
            for (const auto& up : *list)
                if (up && profile.hasUpgrade(up->getId())) open = true;
    }
    setOpened(open);
}

std::shared_ptr<platform::Image> TowerButton::getImage() {
    return game::towers::TowerUtils::getImage(id_, 0);
}

}  // namespace td::menu2::wiki
