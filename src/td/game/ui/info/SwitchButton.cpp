/*
 * Pairs a tower with the mode to switch it to: updateTower() stores both and picks the icon, and a
 * click or a direct switchTower() sends them to BattleCommands.
 */
#include "td/game/ui/info/SwitchButton.h"

#include "td/game/BattleCommands.h"
#include "td/game/towers/Tower.h"

namespace td::game::ui::info {

std::string SwitchButton::iconOf(std::uint32_t state) {
    // Values other than 1 and 2 fall back to the damage icon.
    return state == 1 ? "supplyR" : state == 2 ? "supplyS" : "supply";
}

SwitchButton::SwitchButton() {
    setSound("towerAura");
    setIcon(iconOf(0));
}

void SwitchButton::updateTower(const std::shared_ptr<towers::Tower>& tower, std::uint32_t state) {
    setTower(tower);
    state_ = state;
    setIcon(iconOf(state));
}

void SwitchButton::switchTower() {
    if (auto tower = getTower()) BattleCommands::switchState(tower, state_);
}

void SwitchButton::handleClick(platform::Event& event) {
    auto keep = weak_from_this().lock();
    RingButton::handleClick(event);  // plays "towerAura"
    switchTower();
}

}  // namespace td::game::ui::info
