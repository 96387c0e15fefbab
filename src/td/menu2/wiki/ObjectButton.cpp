/*
 * Ties a map object's tile to the profile: create() builds the tile, lets setUp() fetch the
 * picture through getImage(), and then init() opens it if the profile holds the object's id.
 */
#include "td/menu2/wiki/ObjectButton.h"

#include "platform/display/Image.h"
#include "td/game/towers/TowerUtils.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::wiki {

std::shared_ptr<ObjectButton> ObjectButton::create(std::uint32_t id,
                                                   std::function<void(std::uint32_t)> wikiFunc) {
    auto tile = std::make_shared<ObjectButton>(id, std::move(wikiFunc));
    tile->setUp();
    tile->init();
    return tile;
}

void ObjectButton::init() {
    setOpened(profile::ProfileHandler::getInstance().hasObject(id_));
}

std::shared_ptr<platform::Image> ObjectButton::getImage() {
    return game::towers::TowerUtils::getObjectImage(id_);
}

}  // namespace td::menu2::wiki
