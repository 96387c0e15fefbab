#pragma once

#include "td/menu2/upgrades/UpgradePage.h"

namespace td::menu2::upgrades {

// The tree of a basic tower: a root, two branches of two that join again, and a last fork.
// Position 5 opens once either branch's end is owned.
class Type1Ups : public UpgradePage {
public:
    static constexpr std::size_t NODES = 8;

    Type1Ups(std::uint32_t id, std::uint32_t base);

    bool isAvaliable(const parser::UpgradeTemplate& upgrade) const override;
};

}  // namespace td::menu2::upgrades
