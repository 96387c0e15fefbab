/*
 * Keeps hold of the tower it was last given and, once the base button has handled a click, opens
 * that tower's info if getTower() still accepts it.
 */
#include "td/game/ui/info/InfoButton.h"

#include "td/game/towers/Tower.h"
#include "td/game/ui/info/TowerInfoPanel.h"

namespace td::game::ui::info {

InfoButton::InfoButton() {
    setIcon("infoButton");
}

void InfoButton::updateTower(const std::shared_ptr<towers::Tower>& tower) {
    setTower(tower);
}

void InfoButton::handleClick(platform::Event& event) {
    auto keep = weak_from_this().lock();
    RingButton::handleClick(event);
    if (auto tower = getTower()) TowerInfoPanel::openInfo(tower);
}

}  // namespace td::game::ui::info
