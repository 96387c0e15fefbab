#pragma once

#include "td/menu2/upgrades/UpgradeMenuPage.h"

namespace td::menu2::upgrades {

// The weapons tab: the rock, the mine field and the death ray with their trees. Until the
// rock has been used the tab opens with its tiles only.
class Spells : public UpgradeMenuPage {
public:
    Spells();

    void show() override;
    void select(std::uint32_t id) override;

private:
    void dropSelection();
};

}  // namespace td::menu2::upgrades
