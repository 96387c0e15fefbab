/*
 * Gives each drone tower its id, its picture sets and the height of its aura bar, leaving the rest
 * of its behaviour to BaseDroneTower. The sets match by level those that DroneShot uses for the
 * same ids.
 */
#include "td/game/towers/drone/DroneTower.h"

#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::drone {
namespace {

maps::Coordinate bar(std::uint32_t level) {
    static const maps::Coordinate bars[] = {{0, -60}, {0, -62}, {0, -63}};
    return bars[level < 3 ? level : 2];
}

}  // namespace

DroneTower::DroneTower() : BaseDroneTower(TowerUtils::DRONE_ID) {}

void DroneTower::initAnimations() {
    lookUp({0, 1, 2});
}

void DroneTower::prepareAuraOffsets(std::uint32_t level) {
    auraBarOffset_ = bar(level);
}

DroneTower2::DroneTower2() : BaseDroneTower(TowerUtils::MECH_DRONE_ID) {}

void DroneTower2::initAnimations() {
    lookUp({3, 4});
}

void DroneTower2::prepareAuraOffsets(std::uint32_t level) {
    // Two levels use only the first two offsets: level 0 gives -60, and level 1 or above gives
    // -62.
    auraBarOffset_ = bar(level < 1 ? 0 : 1);
}

DroneTower3::DroneTower3() : BaseDroneTower(TowerUtils::MAGIC_DRONE_ID) {}

void DroneTower3::initAnimations() {
    lookUp({5, 6});
}

void DroneTower3::prepareAuraOffsets(std::uint32_t level) {
    auraBarOffset_ = bar(level < 1 ? 0 : 1);
}

}  // namespace td::game::towers::drone
