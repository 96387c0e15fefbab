/*
 * Keeps the effective ray on one shared shot, recomputed from the base ray and the owned upgrades.
 * The constructor applies no upgrade, so refresh() has to run before they count.
 */
#include "td/parser/RealRayTemplate.h"

#include <algorithm>

namespace td::parser {

RealRayTemplate::RealRayTemplate(std::shared_ptr<const RayTemplate> ray, UpgradeList upgrades,
                                 std::shared_ptr<const IProfileAccess> profile)
    : RayTemplate(ray->getInfo()->getAttack(), 0, 0, 0, ray->getTime(), ray->getCost()),
      ray_(std::move(ray)),
      upgrades_(std::move(upgrades)),
      profile_(std::move(profile)),
      shot_(std::make_shared<RealShootingTemplate>(ray_->getInfo())) {
    template_ = shot_;
}

void RealRayTemplate::refresh() {
    shot_->drop();
    time_ = ray_->getTime();
    for (const auto& upgrade : owned(upgrades_, profile_.get())) {
        shot_->refresh(*upgrade);
        // Times do not add up: base 5 with owned times 8 and 6 gives 8.
        time_ = std::max(time_, upgrade->getTime());
    }
}

}  // namespace td::parser
