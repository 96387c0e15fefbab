#include "td/game/towers/TowerUtils.h"

namespace td::game::towers {

std::string TowerUtils::getShotSoundId(std::uint32_t id) {
    switch (id) {
        case MAGIC_ID:
            return "t01s";
        case FREEZE_ID:
            return "t02s";
        case GUN2_ID:
            return "t04s";
        case GUN3_ID:
            return "t05s";
        case MAGIC2_ID:
            return "t06s";
        case MAGIC3_ID:
            return "t07s";
        case DOME_ID:
            return "t97s";
        case ICE_GUN_ID:
            return "t98s";
        default:
            return "t00s";
    }
}

std::string TowerUtils::getHitSoundId(std::uint32_t id) {
    return id == GUN3_ID ? "t05h" : "";
}

}  // namespace td::game::towers
