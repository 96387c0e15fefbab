#pragma once

#include <cstdint>

#include "td/game/ui/info/RingButton.h"

namespace td::game::ui::info {

// Switches the supply tower to another of its modes.
class SwitchButton : public RingButton {
public:
    SwitchButton();
    void updateTower(const std::shared_ptr<towers::Tower>& tower, std::uint32_t state);
    void switchTower();
    std::uint32_t getState() const { return state_; }

    // The icon of a mode: 0 damage "supply", 1 range "supplyR", 2 rate "supplyS".
    static std::string iconOf(std::uint32_t state);

protected:
    void handleClick(platform::Event& event) override;

private:
    std::uint32_t state_ = 0;
};

}  // namespace td::game::ui::info
