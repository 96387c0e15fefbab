/*
 * Shows the price of a tower's next level and turns a tap into an upgrade command, with a money
 * hint when that command returns a non-zero result.
 */
#include "td/game/ui/info/UpdateButton.h"

#include "td/game/BattleCommands.h"
#include "td/game/towers/Tower.h"
#include "td/game/ui/info/TowerInfoPanel.h"
#include "td/parser/RealTowerTemplate.h"

namespace td::game::ui::info {

UpdateButton::UpdateButton() {
    setIcon("upgradeButton");
}

void UpdateButton::updateTower(const std::shared_ptr<towers::Tower>& tower) {
    setTower(tower);
    if (!tower) return;
    const auto& tpl = tower->getTowerTemplate();
    // Costs are indexed by level: a tower at level 2 shows entry 3, so the list needs at least
    // four entries.
    if (!tower->isMaxLevel() && tpl && tpl->getCost() && tower->getLevel() + 1 < tpl->getCost()->size())
        showPrice(tpl->getResIndex(), (*tpl->getCost())[tower->getLevel() + 1]);
    setEnabled(tower->canUpdate());
}

void UpdateButton::setEnabled(bool enabled) {
    looksEnabled_ = enabled;
    setIcon(enabled ? "upgradeButton" : "upgradeButtonBW");
}

void UpdateButton::showHint() {
    auto tower = getTower();
    const bool gold = tower && tower->getTowerTemplate() && tower->getTowerTemplate()->isInGold();
    TowerInfoPanel::showBanner(gold ? "HINT_NOT_ENOUGH_GOLD" : "HINT_NOT_ENOUGH_SILVER");
}

void UpdateButton::handleClick(platform::Event& event) {
    // Keeps the button alive to the end, as showHint() still uses it after the command has run.
    auto keep = weak_from_this().lock();
    RingButton::handleClick(event);
    auto tower = getTower();
    if (!tower) return;
    if (BattleCommands::upgrade(tower)) showHint();
}

}  // namespace td::game::ui::info
