#pragma once

#include <memory>

#include "td/parser/IProfileAccess.h"
#include "td/parser/MineTemplate.h"
#include "td/parser/RealShootingTemplate.h"

namespace td::parser {

// The effective mine field: owned upgrades applied (only the largest extra mine count counts);
// boosts never change it.
class RealMineTemplate : public MineTemplate {
public:
    RealMineTemplate(std::shared_ptr<const MineTemplate> mine, UpgradeList upgrades,
                     std::shared_ptr<const IProfileAccess> profile);

    void refresh() override;

    const std::shared_ptr<const MineTemplate>& getMine() const { return mine_; }
    const UpgradeList& getUpgrades() const { return upgrades_; }

private:
    std::shared_ptr<const MineTemplate> mine_;
    UpgradeList upgrades_;
    std::shared_ptr<const IProfileAccess> profile_;
    std::shared_ptr<RealShootingTemplate> shot_;
};

}  // namespace td::parser
