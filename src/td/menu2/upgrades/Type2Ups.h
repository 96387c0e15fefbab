#pragma once

#include "td/menu2/upgrades/UpgradePage.h"

namespace td::menu2::upgrades {

// The tree of a branch tower, a spell or a part of the base: one root and two chains of four,
// b + 1, b + 3, b + 5, b + 7 on top and b + 2, b + 4, b + 6, b + 8 below.
class Type2Ups : public UpgradePage {
public:
    static constexpr std::size_t NODES = 9;

    // A base id of 0 stands for 10 x the object id.
    Type2Ups(std::uint32_t id, std::uint32_t type, std::uint32_t base = 0);

    bool isAvaliable(const parser::UpgradeTemplate& upgrade) const override;
};

}  // namespace td::menu2::upgrades
