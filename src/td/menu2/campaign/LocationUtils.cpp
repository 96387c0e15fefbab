#include "td/menu2/campaign/LocationUtils.h"

namespace td::menu2::campaign {

std::string LocationUtils::landscape(std::uint32_t id, std::uint32_t mapId) {
    switch (id) {
        case 1:
        case 4:
            return "desert";
        case 2:
        case 6:
            return "ice";
        case 7:
            if (mapId == 36) return "ice";
            if (mapId == 39 || mapId == 41) return "desert";
            return "green";
        default:
            return "green";
    }
}

std::string LocationUtils::getAction(std::uint32_t id, std::uint32_t mapId) {
    return landscape(id, mapId) + "Action";
}

std::string LocationUtils::getIdle(std::uint32_t id, std::uint32_t mapId) {
    return landscape(id, mapId) + "Idle";
}

}  // namespace td::menu2::campaign
