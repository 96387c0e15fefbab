/*
 * Recomputes a shot in place from its base. Since upgrades and boosts multiply the current values,
 * drop() has to come first: damage 10 with gain 2 and factor 1.5 gives 30, and a second round
 * without drop() would give 90.
 */
#include "td/parser/RealShootingTemplate.h"

#include <utility>

namespace td::parser {

RealShootingTemplate::RealShootingTemplate(std::shared_ptr<const ShootingTemplate> base)
    : ShootingTemplate(base->getAttack(), base->getRate(), 0, base->getRange()), base_(std::move(base)) {
    // The copy gets its own aura only when the base has one, so an upgrade cannot add an aura to a
    // shot without it.
    if (base_->getAura()) aura_ = std::make_shared<AuraTemplate>();
    drop();
}

void RealShootingTemplate::drop() {
    rate_ = base_->getRate();
    damage_ = base_->getDamage();
    range_ = base_->getRange();
    slowTime_ = base_->getSlowTime();
    multiShots_ = base_->getMultiShots();
    fx_ = base_->getEffects();
    if (aura_) aura_->drop(base_->getAura().get());
}

void RealShootingTemplate::refresh(const UpgradeTemplate& upgrade) {
    if (aura_) aura_->refresh(upgrade.getAura().get());
    rate_ *= upgrade.getRate();
    damage_ *= upgrade.getDamage();
    range_ *= upgrade.getRange();
    fx_.raiseTo(upgrade.getEffects());
}

void RealShootingTemplate::boost(const BoostTemplate& boost) {
    if (boost.isDamage() || boost.isMinnig()) damage_ *= boost.getGain();
}

}  // namespace td::parser
