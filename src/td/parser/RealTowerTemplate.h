#pragma once

#include <memory>
#include <vector>

#include "td/parser/IProfileAccess.h"
#include "td/parser/RealShootingTemplate.h"
#include "td/parser/TowerTemplate.h"

namespace td::parser {

// The effective tower: a base tower with the owned upgrades and the battle's boost applied. It is
// the only tower template the rest of the game sees; refresh() recomputes it in place.
class RealTowerTemplate : public TowerTemplate {
public:
    RealTowerTemplate(std::shared_ptr<const TowerTemplate> tower, UpgradeList upgrades,
                      std::shared_ptr<const IProfileAccess> profile);

    void refresh() override;
    bool isBranchAvailable(uint32_t id) const override;

    const std::shared_ptr<const TowerTemplate>& getTower() const { return tower_; }
    const UpgradeList& getUpgrades() const { return upgrades_; }
    const IdList& getRealBranches() const { return realBranches_; }
    // The effective shot of a level, or none past the last level.
    std::shared_ptr<RealShootingTemplate> getRealShot(uint32_t level) const;

private:
    std::shared_ptr<const TowerTemplate> tower_;
    UpgradeList upgrades_;
    std::shared_ptr<const IProfileAccess> profile_;
    IdList realBranches_;
    std::vector<std::shared_ptr<RealShootingTemplate>> realShots_;
};

}  // namespace td::parser
