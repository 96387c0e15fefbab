/*
 * Narrows the tower's aura record to one bonus in a private copy, realTemplate_, from which the
 * getters answer. changeState rebuilds the copy and tells the listeners through TowerDispatcher.
 */
#include "td/game/towers/supply/SupplyAura.h"

#include "td/game/AuraEvent.h"
#include "td/game/TowerDispatcher.h"

namespace td::game::towers::supply {

void SupplyAura::init(ShootingObject& object, double rx, double ry) {
    Aura::init(object, rx, ry);
    // UNKNOWN matches none of the three bonuses, so the next changeState with one of them passes
    // its equality test.
    state_ = UNKNOWN;
}

void SupplyAura::changeState(std::uint32_t newState) {
    if (newState == state_) return;
    state_ = newState;
    // Cleaning first drops the previous bonus; radius and target kind are then copied for every
    // state, but just one factor.
    realTemplate_.clean();
    if (template_) {
        realTemplate_.setRadius(template_->getRadius());
        realTemplate_.setForTower(template_->isForTower());
        if (newState == DAMAGE) realTemplate_.setDamage(template_->getDamage());
        if (newState == RANGE) realTemplate_.setRange(template_->getRange());
        if (newState == RATE) realTemplate_.setRate(template_->getRate());
    }
    // The event goes out after the rebuild, so listeners read the new values.
    AuraEvent event(AuraEvent::REFRESH_AURA, weak_from_this().lock());
    TowerDispatcher::getInstance()->dispatchEvent(event);
}

void SupplyAura::destroy() {
    Aura::destroy();
    realTemplate_ = parser::AuraTemplate();
}

}  // namespace td::game::towers::supply
