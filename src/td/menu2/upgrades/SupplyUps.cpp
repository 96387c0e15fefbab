/*
 * Lays out a tree of eight upgrades column by column and opens each one after the first once the
 * upgrade leading to it is owned.
 */
#include "td/menu2/upgrades/SupplyUps.h"

#include "td/parser/ConfigParser.h"
#include "td/parser/UpgradeTemplate.h"

namespace td::menu2::upgrades {

SupplyUps::SupplyUps() : UpgradePage(3) {
    if (addUpgrades(3, parser::ConfigParser::TOWER_TYPE, NODES, BASE)) {
        // Nodes must be created in the order 0 to 7, because UpgradePage::init pairs the k-th
        // button with the k-th upgrade.
        addColumn(createButton(0), 76.f);
        addColumn(createLine(), 30.f);
        addColumn(createButton(1), 76.f);
        addColumn(createT3Cross(), 40.f);
        addColumn(createVerticalButtons(2, 3, 4), 64.f);
        addColumn(createThreeLines(), 30.f);
        addColumn(createVerticalButtons(5, 6, 7), 64.f);
    }
    finish();
}

bool SupplyUps::isAvaliable(const parser::UpgradeTemplate& upgrade) const {
    if (!UpgradePage::isAvaliable(upgrade)) return false;
    const std::uint32_t id = upgrade.getId();
    // Keeps id - BASE from wrapping for ids below 30 and ids from 38 up out of the default case.
    if (id < BASE || id >= BASE + NODES) return false;
    switch (id - BASE) {
        case 0:
            return true;
        case 1:
            return isActive(BASE);
        case 2:
        case 3:
        case 4:
            return isActive(BASE + 1);
        default:
            return isActive(id - 3);  // 35 needs 32, 36 needs 33, 37 needs 34
    }
}

}  // namespace td::menu2::upgrades
