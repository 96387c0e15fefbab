/*
 * Supplies BaseGun with its own shared tables, picture sets 3 and 4, and with its own sector
 * bounds, which the inherited selectDirection reaches through the virtual below and above.
 */
#include "td/game/towers/gun/Gun2.h"

#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::gun {
namespace {

BaseGun::Tables& gun2Tables() {
    static BaseGun::Tables tables;
    return tables;
}

}  // namespace

Gun2::Gun2() : BaseGun(TowerUtils::GUN2_ID) {}

void Gun2::initAnimations() {
    if (!gun2Tables().filled) gun2Tables().fill({3, 4}, {{-96, -71}, {-98, -71}});
    tables_ = &gun2Tables();
}

void Gun2::prepareAuraOffsets(std::uint32_t level) {
    static const maps::Coordinate bars[] = {{0, -47}, {0, -49}};
    auraBarOffset_ = bars[level < 2 ? level : 1];
}

const std::vector<BaseGun::Sector>& Gun2::below() const {
    // Straight down takes a wider band than in BaseGun, and straight right a narrower one: a
    // cosine of 0.43 gives 6 here but 5 there.
    static const std::vector<Sector> table = {{3, 0.994},  {4, 0.909},  {5, 0.445}, {6, -0.445},
                                              {7, -0.909}, {8, -0.994}, {9, -2}};
    return table;
}

const std::vector<BaseGun::Sector>& Gun2::above() const {
    static const std::vector<Sector> table = {{3, 0.977},   {2, 0.825},   {1, 0.422}, {0, -0.422},
                                              {11, -0.825}, {10, -0.977}, {9, -2}};
    return table;
}

void Gun2::destroy() {
    BaseGun::destroy();
    gun2Tables().clear();
}

}  // namespace td::game::towers::gun
