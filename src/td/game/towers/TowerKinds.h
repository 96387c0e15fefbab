#pragma once

namespace td::game::towers {

// Registers with TowerFactory the tower, shot and impact-clip kinds the battle has: the gun
// family and the base's domes and crystals. The battle calls it before it sets a level up.
class TowerKinds {
public:
    static void registerAll();
};

}  // namespace td::game::towers
