/*
 * Recomputes hit points and repair from the base rock on each refresh(), so repeated calls do not
 * pile up.
 */
#include "td/parser/RealRockTemplate.h"

#include <algorithm>

#include "td/parser/ConfigNumber.h"

namespace td::parser {

RealRockTemplate::RealRockTemplate(std::shared_ptr<const RockTemplate> rock, UpgradeList upgrades,
                                   std::shared_ptr<const IProfileAccess> profile)
    : RockTemplate(rock->getHp(), rock->getCost()),
      rock_(std::move(rock)),
      upgrades_(std::move(upgrades)),
      profile_(std::move(profile)) {}

void RealRockTemplate::refresh() {
    repair_ = 0;
    uint32_t extra = 0;
    for (const auto& upgrade : owned(upgrades_, profile_.get())) {
        extra = std::max(extra, upgrade->getHp());
        repair_ = std::max(repair_, upgrade->getRepair());
    }
    // Base 100 with owned extras 20 and 50 gives 150, not 170; a boost gain of 1.5 then makes it
    // 225.
    hp_ = rock_->getHp() + extra;
    if (boost_) hp_ = ConfigNumber::roundToUint(hp_ * boost_->getGain());
}

}  // namespace td::parser
