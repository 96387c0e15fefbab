/*
 * Lays out a root with two parallel chains and opens each chain node once the one before it in the
 * same chain is owned.
 */
#include "td/menu2/upgrades/Type2Ups.h"

#include "td/parser/UpgradeTemplate.h"

namespace td::menu2::upgrades {

Type2Ups::Type2Ups(std::uint32_t id, std::uint32_t type, std::uint32_t base) : UpgradePage(id) {
    if (addUpgrades(id, type, NODES, base == 0 ? 10 * id : base)) {
        addColumn(createButton(0), 76.f);
        addColumn(createTCross(), 40.f);
        addColumn(createVerticalButtons(1, 2), 64.f);
        // Runs for k = 3, 5 and 7, adding a pair of lines and a pair of nodes each time.
        for (std::size_t k = 3; k < NODES; k += 2) {
            addColumn(createTwoLines(), 30.f);
            addColumn(createVerticalButtons(k, k + 1), 64.f);
        }
    }
    finish();
}

bool Type2Ups::isAvaliable(const parser::UpgradeTemplate& upgrade) const {
    if (!UpgradePage::isAvaliable(upgrade)) return false;
    const std::uint32_t id = upgrade.getId();
    if (id < base_ || id >= base_ + NODES) return false;
    const std::uint32_t k = id - base_;
    if (k == 0) return true;
    if (k <= 2) return isActive(base_);
    // Chain neighbours are two ids apart: with base 40, 43 needs 41 and 48 needs 46.
    return isActive(id - 2);
}

}  // namespace td::menu2::upgrades
