/*
 * Supplies BaseGun with one table set for the class, picture sets 0 to 2 with a place for each,
 * loaded when initAnimations finds it unfilled.
 */
#include "td/game/towers/gun/Gun.h"

#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::gun {
namespace {

BaseGun::Tables& gunTables() {
    static BaseGun::Tables tables;
    return tables;
}

}  // namespace

Gun::Gun() : BaseGun(TowerUtils::GUN_ID) {}

void Gun::initAnimations() {
    if (!gunTables().filled) gunTables().fill({0, 1, 2}, {{-59, -67}, {-75, -83}, {-68, -71}});
    tables_ = &gunTables();
}

void Gun::prepareAuraOffsets(std::uint32_t level) {
    static const maps::Coordinate bars[] = {{0, -60}, {0, -62}, {0, -63}};
    auraBarOffset_ = bars[level < 3 ? level : 2];
}

void Gun::destroy() {
    BaseGun::destroy();
    // Clearing here too covers a tower whose tables_ was never bound.
    gunTables().clear();
}

}  // namespace td::game::towers::gun
