#pragma once

#include "td/menu2/upgrades/UpgradePage.h"

namespace td::menu2::upgrades {

// The supply tower's tree, upgrades 30 to 37: two in a row, a fork into three and three
// chains of one.
class SupplyUps : public UpgradePage {
public:
    static constexpr std::size_t NODES = 8;
    static constexpr std::uint32_t BASE = 30;

    SupplyUps();

    bool isAvaliable(const parser::UpgradeTemplate& upgrade) const override;
};

}  // namespace td::menu2::upgrades
