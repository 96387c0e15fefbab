#pragma once

#include "td/menu2/upgrades/UpgradeMenuPage.h"

namespace td::menu2::upgrades {

// The base tab: the gate, the crystals and the domes with their trees.
class Base : public UpgradeMenuPage {
public:
    Base();

    void show() override;
    void select(std::uint32_t id) override;
};

}  // namespace td::menu2::upgrades
