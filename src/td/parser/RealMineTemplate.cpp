/*
 * Recomputes the mine field on refresh: the shot is dropped first, then takes each owned upgrade,
 * and the mine count is set last.
 */
#include "td/parser/RealMineTemplate.h"

#include <algorithm>

namespace td::parser {

RealMineTemplate::RealMineTemplate(std::shared_ptr<const MineTemplate> mine, UpgradeList upgrades,
                                   std::shared_ptr<const IProfileAccess> profile)
    : MineTemplate(mine->getInfo()->getAttack(), 0, 0, 0, mine->getNumber(), mine->getCost()),
      mine_(std::move(mine)),
      upgrades_(std::move(upgrades)),
      profile_(std::move(profile)),
      shot_(std::make_shared<RealShootingTemplate>(mine_->getInfo())) {
    // Replaces the zero-valued shot made by the parent constructor, so getInfo() returns the one
    // refresh() updates.
    template_ = shot_;
}

void RealMineTemplate::refresh() {
    shot_->drop();
    uint32_t extra = 0;
    for (const auto& upgrade : owned(upgrades_, profile_.get())) {
        shot_->refresh(*upgrade);
        extra = std::max(extra, upgrade->getNumber());
    }
    // Counted from the base's number, not the current one, so repeated refreshes do not add up.
    number_ = mine_->getNumber() + extra;
}

}  // namespace td::parser
