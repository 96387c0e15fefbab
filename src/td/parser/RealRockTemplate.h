#pragma once

#include <memory>

#include "td/parser/IProfileAccess.h"
#include "td/parser/RockTemplate.h"

namespace td::parser {

// The effective rock or base gate: the largest owned extra hit points and repair, then the battle's
// hit-point boost (halves rounded up).
class RealRockTemplate : public RockTemplate {
public:
    RealRockTemplate(std::shared_ptr<const RockTemplate> rock, UpgradeList upgrades,
                     std::shared_ptr<const IProfileAccess> profile);

    void refresh() override;

    const std::shared_ptr<const RockTemplate>& getTemplate() const { return rock_; }
    const UpgradeList& getUpgrades() const { return upgrades_; }

private:
    std::shared_ptr<const RockTemplate> rock_;
    UpgradeList upgrades_;
    std::shared_ptr<const IProfileAccess> profile_;
};

}  // namespace td::parser
