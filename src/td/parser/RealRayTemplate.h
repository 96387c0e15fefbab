/*
 * Declares a ray that leaves its base untouched and recomputes its own time and shot on refresh().
 */
#pragma once

#include <memory>

#include "td/parser/IProfileAccess.h"
#include "td/parser/RayTemplate.h"
#include "td/parser/RealShootingTemplate.h"

namespace td::parser {

// The effective death ray: owned upgrades applied; boosts never change it.
class RealRayTemplate : public RayTemplate {
public:
    RealRayTemplate(std::shared_ptr<const RayTemplate> ray, UpgradeList upgrades,
                    std::shared_ptr<const IProfileAccess> profile);

    void refresh() override;

    const std::shared_ptr<const RayTemplate>& getRay() const { return ray_; }
    const UpgradeList& getUpgrades() const { return upgrades_; }

private:
    std::shared_ptr<const RayTemplate> ray_;
    UpgradeList upgrades_;
    // May be null; then no upgrade counts as owned.
    std::shared_ptr<const IProfileAccess> profile_;
    // The same object as the inherited template_, kept under this type for drop() and the
    // per-upgrade refresh().
    std::shared_ptr<RealShootingTemplate> shot_;
};

}  // namespace td::parser
