/*
 * Builds an effective shot for each usable level of a base tower, then recomputes shots, prices
 * and open branches in refresh(). The constructor only copies base values; upgrades and the boost
 * take effect with the first refresh().
 */
#include "td/parser/RealTowerTemplate.h"

#include <algorithm>

#include "td/parser/ConfigNumber.h"

namespace td::parser {

RealTowerTemplate::RealTowerTemplate(std::shared_ptr<const TowerTemplate> tower, UpgradeList upgrades,
                                     std::shared_ptr<const IProfileAccess> profile)
    : TowerTemplate(tower->getId(), tower->getMaxLevel(), *tower->getCost()),
      tower_(std::move(tower)),
      upgrades_(std::move(upgrades)),
      profile_(std::move(profile)) {
    // Bounded by both counts, so getShot(i) below finds a shot for each i.
    uint32_t levels = std::min<size_t>(tower_->getMaxLevel(), tower_->getShotCount());
    for (uint32_t i = 0; i < levels; ++i) {
        auto shot = std::make_shared<RealShootingTemplate>(tower_->getShot(i));
        realShots_.push_back(shot);
        // Both lists hold the same object, so the inherited getShot() sees what refresh() changes
        // through realShots_.
        shots_.push_back(shot);
    }
    branch_ = tower_->getBranch();
    inGold_ = tower_->isInGold();
    refund_ = tower_->getRefundMod();
}

void RealTowerTemplate::refresh() {
    branch_ = tower_->getBranch();
    inGold_ = tower_->isInGold();
    refund_ = tower_->getRefundMod();
    auto cost = *tower_->getCost();
    for (auto& shot : realShots_) {
        shot->drop();
        if (boost_) shot->boost(*boost_);
    }
    // Emptied first, or branches from an earlier refresh() would stay open.
    realBranches_.clear();
    for (const auto& upgrade : owned(upgrades_, profile_.get())) {
        for (auto& shot : realShots_) shot->refresh(*upgrade);
        for (size_t i = 0; i < cost.size(); ++i) {
            double factor = i == 0 ? upgrade->getBuildingCost() : upgrade->getUpgradeCost();
            // Turned back into a whole number after each upgrade, before the next factor: 100 with
            // factors 0.9 and 0.5 goes to 90, then 45.
            cost[i] = ConfigNumber::toUint(cost[i] * factor);
        }
        if (upgrade->getBranch() >= 0) realBranches_.push_back(static_cast<uint32_t>(upgrade->getBranch()));
    }
    // Whoever still holds the earlier list keeps the earlier prices, unlike holders of the shots.
    cost_ = std::make_shared<const std::vector<uint32_t>>(std::move(cost));
}

bool RealTowerTemplate::isBranchAvailable(uint32_t id) const {
    return std::find(realBranches_.begin(), realBranches_.end(), id) != realBranches_.end();
}

std::shared_ptr<RealShootingTemplate> RealTowerTemplate::getRealShot(uint32_t level) const {
    return level < realShots_.size() ? realShots_[level] : nullptr;
}

}  // namespace td::parser
