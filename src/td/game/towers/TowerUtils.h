#pragma once

#include <cstdint>
#include <string>

namespace td::game::towers {

// Tower kinds by config id, and the sounds they shoot with.
class TowerUtils {
public:
    static constexpr std::uint32_t GUN_ID = 0, MAGIC_ID = 1, FREEZE_ID = 2, SUPPLY_ID = 3, GUN2_ID = 4,
                                   GUN3_ID = 5, MAGIC2_ID = 6, MAGIC3_ID = 7, DOME_ID = 8, ICE_GUN_ID = 9,
                                   DRONE_ID = 10, MECH_DRONE_ID = 11, MAGIC_DRONE_ID = 12;

    // "t00s" for the gun, the drones and any id without a sound of its own.
    static std::string getShotSoundId(std::uint32_t id);
    // "t05h" for the rocket tower, "" (no sound) for every other.
    static std::string getHitSoundId(std::uint32_t id);
};

}  // namespace td::game::towers
