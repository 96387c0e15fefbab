#pragma once

namespace td::game::towers {

class ShootingObject;

// Collects the auras acting on one shooter and gives their combined factors. The battle's
// aura system provides the kinds; a shooter without a handler, or whose handler holds no aura,
// works with factors of 1.
class AuraHandler {
public:
    virtual ~AuraHandler() = default;
    // Ready for a new use of its owner.
    virtual void init(ShootingObject& owner) = 0;
    // Starts and stops listening to aura events.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void destroy() = 0;
    // The combined factors; 1 while no aura acts.
    virtual double getRate() const = 0;
    virtual double getRange() const = 0;
    virtual double getDamage() const = 0;
};

}  // namespace td::game::towers
