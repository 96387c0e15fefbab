#pragma once

#include "td/game/ui/info/RingButton.h"

namespace td::game::ui::info {

// Opens the info window about the tower over the battle.
class InfoButton : public RingButton {
public:
    InfoButton();
    void updateTower(const std::shared_ptr<towers::Tower>& tower);

protected:
    void handleClick(platform::Event& event) override;
};

}  // namespace td::game::ui::info
