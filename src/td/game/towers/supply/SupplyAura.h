#pragma once

#include <cstdint>
#include <memory>

#include "td/game/towers/Aura.h"
#include "td/parser/AuraTemplate.h"

namespace td::game::towers::supply {

// The supply tower's aura: it grants one factor of the tower's aura record, the one of the
// chosen state, and the neutral 1 for the two others. The tower's record stays untouched.
class SupplyAura : public Aura {
public:
    static constexpr std::uint32_t DAMAGE = 0, RANGE = 1, RATE = 2, UNKNOWN = 99;

    using Aura::Aura;

    // Binding marks the grant for a rebuild at the next state change.
    void init(ShootingObject& object, double rx, double ry) override;
    // Rebuilds the grant for the state and announces the change ("refreshAura"); nothing when
    // the state is the one in force.
    void changeState(std::uint32_t newState);
    double getDamage() const override { return realTemplate_.getDamage(); }
    double getRange() const override { return realTemplate_.getRange(); }
    double getRate() const override { return realTemplate_.getRate(); }
    const parser::AuraTemplate* getTemplate() const override { return &realTemplate_; }
    void destroy() override;

    std::uint32_t getState() const { return state_; }

private:
    std::uint32_t state_ = UNKNOWN;
    parser::AuraTemplate realTemplate_;
};

}  // namespace td::game::towers::supply
