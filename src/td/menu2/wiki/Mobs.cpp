/*
 * Builds the enemy tiles in the order listed and answers a tap by lighting the tile and filling
 * the shared description panel. An enemy the profile does not hold gets the empty description, so
 * a direct select() reveals nothing about it.
 */
#include "td/menu2/wiki/Mobs.h"

#include "td/menu2/wiki/MobButton.h"
#include "td/menu2/wiki/WikiDescription.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::wiki {

Mobs::Mobs() : WikiMenuPage(1) {
    titleLabel_ = "WIKI_ENEMIES";
    auto pick = [this](std::uint32_t id) { select(id); };
    for (std::uint32_t id : {1u,  2u,  21u, 3u,  22u, 5u,  6u,  4u,  23u, 9u,  24u, 7u,
                             26u, 25u, 8u,  27u, 28u, 11u, 29u, 10u, 12u, 13u, 30u})
        tiles_.push_back(MobButton::create(id, pick));
    addGrid(tiles_, 9, 420.f);
}

void Mobs::select(std::uint32_t id) {
    activate(id);
    lastId_ = id;
    if (profile::ProfileHandler::getInstance().hasMob(id))
        WikiDescription::getInstance()->selectMob(id);
    else
        WikiDescription::getInstance()->selectNothing();
}

}  // namespace td::menu2::wiki
