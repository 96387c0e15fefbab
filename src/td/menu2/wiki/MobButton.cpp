/*
 * Ties an enemy's tile to the profile: create() builds it in two steps, setUp() for the picture
 * and init() for the open state.
 */
#include "td/menu2/wiki/MobButton.h"

#include "platform/display/Image.h"
#include "td/game/mobs/MobUtils.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::wiki {

std::shared_ptr<MobButton> MobButton::create(std::uint32_t id, std::function<void(std::uint32_t)> wikiFunc) {
    auto tile = std::make_shared<MobButton>(id, std::move(wikiFunc));
    // setUp() calls the virtual getImage(), so it needs a finished object.
    tile->setUp();
    tile->init();
    return tile;
}

void MobButton::init() {
    setOpened(profile::ProfileHandler::getInstance().hasMob(id_));
}

std::shared_ptr<platform::Image> MobButton::getImage() {
    return game::mobs::MobUtils::getImage(id_);
}

}  // namespace td::menu2::wiki
