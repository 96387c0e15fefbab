#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace td::game::maps {

class MapImage;

class MapUtils {
public:
    // A new background for the map.
    static std::shared_ptr<MapImage> getMap(std::uint32_t id);
    // "1.3 " + the map's title for location 0, level 2; "Map Title " + the id when the title
    // text is empty.
    static std::string getMapTitle(std::uint32_t loc, std::uint32_t lvl, std::uint32_t map);
};

}  // namespace td::game::maps
