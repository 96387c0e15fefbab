/*
 * Lays out an eight-node tree with a fork, a join and a second fork, and decides from the owned
 * upgrades which node may be bought next.
 */
#include "td/menu2/upgrades/Type1Ups.h"

#include "td/parser/ConfigParser.h"
#include "td/parser/UpgradeTemplate.h"

namespace td::menu2::upgrades {

Type1Ups::Type1Ups(std::uint32_t id, std::uint32_t base) : UpgradePage(id) {
    if (addUpgrades(id, parser::ConfigParser::TOWER_TYPE, NODES, base)) {
        // Columns run left to right and create nodes 0 to 7 in that order, as UpgradePage::init
        // needs. The widths add up to 494, which puts the page at x = 137.
        addColumn(createButton(0), 76.f);
        addColumn(createTCross(), 40.f);
        addColumn(createVerticalButtons(1, 2), 64.f);
        addColumn(createTwoLines(), 30.f);
        addColumn(createVerticalButtons(3, 4), 64.f);
        addColumn(createInvTCross(), 40.f);
        addColumn(createButton(5), 76.f);
        addColumn(createTCross(), 40.f);
        addColumn(createVerticalButtons(6, 7), 64.f);
    }
    finish();
}

// With base 10, upgrade 13 needs 11, 14 needs 12, 15 needs 13 or 14, and both 16 and 17 need 15.
// Ids outside 10 to 17 are refused before the subtraction can wrap.
bool Type1Ups::isAvaliable(const parser::UpgradeTemplate& upgrade) const {
    if (!UpgradePage::isAvaliable(upgrade)) return false;
    const std::uint32_t id = upgrade.getId();
    if (id < base_ || id >= base_ + NODES) return false;
    const std::uint32_t b = base_;
    switch (id - b) {
        case 0:
            return true;
        case 1:
        case 2:
            return isActive(b);
        case 3:
            return isActive(b + 1);
        case 4:
            return isActive(b + 2);
        case 5:
            return isActive(b + 3) || isActive(b + 4);
        default:
            return isActive(b + 5);
    }
}

}  // namespace td::menu2::upgrades
