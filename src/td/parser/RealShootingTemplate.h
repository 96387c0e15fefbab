#pragma once

#include <memory>

#include "td/parser/BoostTemplate.h"
#include "td/parser/ShootingTemplate.h"
#include "td/parser/UpgradeTemplate.h"

namespace td::parser {

// The effective copy of one base shot: the base with the owned upgrades and the battle's boost
// applied. Its owner recomputes it in place (drop, boost, one refresh per owned upgrade), so every
// holder sees the new values at once.
class RealShootingTemplate : public ShootingTemplate {
public:
    explicit RealShootingTemplate(std::shared_ptr<const ShootingTemplate> base);

    // Back to the base values.
    void drop();
    // Applies one owned upgrade: factors multiply, effect values take the larger.
    void refresh(const UpgradeTemplate& upgrade);
    // A damage or mining boost multiplies the damage by its gain; any other boost changes nothing.
    void boost(const BoostTemplate& boost);

    const std::shared_ptr<const ShootingTemplate>& getBase() const { return base_; }

private:
    std::shared_ptr<const ShootingTemplate> base_;
};

}  // namespace td::parser
