/*
 * Shows a branch's icon and price for a tower and sends the branch command on a click, with a hint
 * when the command returns true. updateTower supplies the tower and branch id that the later click
 * and hint rely on.
 */
#include "td/game/ui/info/BranchButton.h"

#include "td/game/BattleCommands.h"
#include "td/game/towers/Tower.h"
#include "td/game/ui/info/TowerInfoPanel.h"
#include "td/parser/RealTowerTemplate.h"

namespace td::game::ui::info {

std::string BranchButton::iconOf(std::uint32_t branchId) {
    switch (branchId) {
        case 5:
            return "rocket";
        case 6:
            return "magic2";
        case 7:
            return "magic3";
        default:
            // The drone tower's branches are never built in a battle; they show the cannon.
            return "gun2";
    }
}

BranchButton::BranchButton() {
    setIcon(iconOf(4));
}

void BranchButton::updateTower(const std::shared_ptr<towers::Tower>& tower, std::uint32_t branchId) {
    setTower(tower);
    // Stored before setEnabled runs, because the icon is chosen from it.
    branchId_ = branchId;
    if (!tower) return;
    if (auto branch = tower->getBranchTemplate(branchId);
        branch && branch->getCost() && !branch->getCost()->empty())
        showPrice(branch->getResIndex(), branch->getCost()->front());
    setEnabled(tower->canBranch(branchId));
}

// Changes the picture and the flag without calling the base class, so a grey button can still lead
// to a hint.
void BranchButton::setEnabled(bool enabled) {
    looksEnabled_ = enabled;
    // The grey skin stays grey also while pressed.
    setIcon(iconOf(branchId_) + (enabled ? "" : "BW"));
}

void BranchButton::showHint() {
    auto tower = getTower();
    if (!tower || !tower->isBranchLevel()) return;
    const auto& tpl = tower->getTowerTemplate();
    TowerInfoPanel::showBanner(tpl && tpl->isBranchAvailable(branchId_) ? "HINT_NOT_ENOUGH_SILVER"
                                                                        : "HINT_UNLOCK_TOWER");
}

void BranchButton::handleClick(platform::Event& event) {
    // Holds the button alive through the click, since the handlers may take the ring down.
    auto keep = weak_from_this().lock();
    RingButton::handleClick(event);
    auto tower = getTower();
    if (!tower) return;
    if (BattleCommands::branch(tower, branchId_)) showHint();
}

}  // namespace td::game::ui::info
