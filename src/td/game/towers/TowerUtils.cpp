#include "td/game/towers/TowerUtils.h"

#include "td/SoundIds.h"

namespace td::game::towers {

std::string TowerUtils::getShotSoundId(std::uint32_t id) {
    switch (id) {
        case MAGIC_ID:
            return std::string(SoundIds::t01s);
        case FREEZE_ID:
            return std::string(SoundIds::t02s);
        case GUN2_ID:
            return std::string(SoundIds::t04s);
        case GUN3_ID:
            return std::string(SoundIds::t05s);
        case MAGIC2_ID:
            return std::string(SoundIds::t06s);
        case MAGIC3_ID:
            return std::string(SoundIds::t07s);
        case DOME_ID:
            return std::string(SoundIds::t97s);
        case ICE_GUN_ID:
            return std::string(SoundIds::t98s);
        default:
            return std::string(SoundIds::t00s);
    }
}

std::string TowerUtils::getHitSoundId(std::uint32_t id) {
    return id == GUN3_ID ? std::string(SoundIds::t05h) : std::string();
}

}  // namespace td::game::towers
