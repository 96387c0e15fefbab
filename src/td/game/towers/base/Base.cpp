/*
 * Creates the base's four towers and its gate once, then releases and sets up the same objects at
 * each new start. They are made afresh only for the other side or after destroy. The towers and
 * the gate are kept apart, so the five layout places do not line up with the tower indices.
 */
#include "td/game/towers/base/Base.h"

#include "td/game/PoolableObject.h"
#include "td/game/towers/base/Crystal.h"
#include "td/game/towers/base/Dome.h"
#include "td/game/towers/base/Gate.h"

namespace td::game::towers::base {
namespace {

struct Place {
    double x, y;
};

// Dome, crystal, gate, crystal, dome.
constexpr Place LEFT[5] = {{120, -24}, {81, -7}, {-26, -46}, {-19, 38}, {-77, 69}};
constexpr Place RIGHT[5] = {{116, -25}, {163, -1}, {269, -45}, {255, 43}, {315, 71}};

}  // namespace

void Base::make(bool left) {
    // Objects of the other side must leave their parents before the new ones replace them.
    destroy();
    left_ = left;
    towers_ = {PoolableObject::create<Dome>(left), PoolableObject::create<Crystal>(left, true),
               PoolableObject::create<Crystal>(left, false), PoolableObject::create<Dome>(left)};
    gate_ = PoolableObject::create<Gate>(left);
}

void Base::init(bool left, std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    // Made once and reused by every restart of the battle.
    if (!gate_ || left != left_) make(left);
    const Place* at = left ? LEFT : RIGHT;
    auto start = [&](const std::shared_ptr<Tower>& tower, const Place& place) {
        // A tower still in use from the last battle is released before init starts it again.
        if (tower->isBusy()) tower->release();
        tower->init();
        tower->setLevelTemplate(locId, level);
        tower->setPosition(place.x, place.y);
        tower->startAnimation();
    };
    start(towers_[0], at[0]);
    start(towers_[1], at[1]);
    if (gate_->isBusy()) gate_->release();
    gate_->init();
    gate_->setPosition(at[2].x, at[2].y);
    // Place 2 belongs to the gate, so from here a tower's place is its index plus one.
    start(towers_[2], at[3]);
    start(towers_[3], at[4]);
}

void Base::stop() {
    // The gate is null until the first init.
    if (gate_) gate_->release();
}

void Base::destroy() {
    for (const auto& tower : towers_) {
        tower->removeFromParent();
        tower->destroy();
    }
    towers_.clear();
    if (gate_) {
        gate_->removeFromParent();
        gate_->destroy();
    }
    gate_.reset();
}

}  // namespace td::game::towers::base
