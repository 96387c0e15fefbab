/*
 * Ties a spell's tile to the profile: create() runs setUp() for the picture and then init() for
 * the lock. Spells are looked up with hasObject(), the same call the map object tiles use.
 */
#include "td/menu2/wiki/SpellButton.h"

#include "platform/display/Image.h"
#include "td/game/spells/SpellUtils.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::wiki {

std::shared_ptr<SpellButton> SpellButton::create(std::uint32_t id,
                                                 std::function<void(std::uint32_t)> wikiFunc) {
    auto tile = std::make_shared<SpellButton>(id, std::move(wikiFunc));
    tile->setUp();
    tile->init();
    return tile;
}

void SpellButton::init() {
    setOpened(profile::ProfileHandler::getInstance().hasObject(id_));
}

std::shared_ptr<platform::Image> SpellButton::getImage() {
    return game::spells::SpellUtils::getImage(id_);
}

}  // namespace td::menu2::wiki
