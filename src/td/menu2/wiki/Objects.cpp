/*
 * Builds the map object tiles in the order listed and shows the chosen one in the shared
 * description panel. The profile is asked again in select(), because a direct call, unlike a tap,
 * can name a locked object.
 */
#include "td/menu2/wiki/Objects.h"

#include "td/menu2/wiki/ObjectButton.h"
#include "td/menu2/wiki/WikiDescription.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::wiki {

Objects::Objects() : WikiMenuPage(41) {
    titleLabel_ = "WIKI_OBJECTS";
    auto pick = [this](std::uint32_t id) { select(id); };
    for (std::uint32_t id : {41u, 53u, 42u, 43u, 44u, 45u, 52u, 50u, 49u, 51u})
        tiles_.push_back(ObjectButton::create(id, pick));
    addGrid(tiles_, 5, 420.f);
}

void Objects::select(std::uint32_t id) {
    activate(id);
    lastId_ = id;
    if (profile::ProfileHandler::getInstance().hasObject(id))
        WikiDescription::getInstance()->selectObject(id);
    else
        WikiDescription::getInstance()->selectNothing();
}

}  // namespace td::menu2::wiki
