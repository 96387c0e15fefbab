/*
 * Creates a map's background object and puts together its display title from the text resources,
 * with a numbered fallback.
 */
#include "td/game/maps/MapUtils.h"

#include "td/Resources.h"
#include "td/game/maps/MapImage.h"
#include "td/utils/TextUtils.h"

namespace td::game::maps {

std::shared_ptr<MapImage> MapUtils::getMap(std::uint32_t id) {
    return std::make_shared<MapImage>(id);
}

std::string MapUtils::getMapTitle(std::uint32_t loc, std::uint32_t lvl, std::uint32_t map) {
    std::string title = Resources::getText("MAP_TITLE_" + utils::TextUtils::leadingZero(map));
    if (title.empty()) title = "Map Title " + std::to_string(map);
    // Widened to 64 bits before the + 1, so 4294967295 gives 4294967296 and not 0.
    return std::to_string(std::uint64_t{loc} + 1) + "." + std::to_string(std::uint64_t{lvl} + 1) + " " +
           title;
}

}  // namespace td::game::maps
