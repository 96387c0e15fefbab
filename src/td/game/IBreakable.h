#pragma once

#include <cstdint>

#include "td/game/IPooled.h"
#include "td/game/ISettable.h"

namespace td::game {

class Attack;
namespace towers {
class Shot;
}

// Anything that shots damage: mobs and breakable objects.
// Its pool counter and destroyed flag come with IPooled.
class IBreakable : public virtual ISettable, public virtual IPooled {
public:
    virtual double getHp() const = 0;
    virtual double getMaxHp() const = 0;
    // Hit points regained a second while damaged; 0 for none.
    virtual double getRepair() const = 0;
    virtual bool isAlive() const = 0;
    // Hit points minus every damage still reserved by shots in flight are at or below the
    // death threshold.
    virtual bool willBeDead() const = 0;
    // May be targeted now.
    virtual bool isBreakable() const = 0;
    // Reserves the damage of a shot fired at this target.
    virtual void setNextHit(double damage) = 0;
    // The target priority: the highest is shot first. Always a finite number.
    virtual double getPriority() const = 0;
    // Preferred by that attack kind in the first pass of a target choice (none: an attack of no kind).
    virtual bool isPreferable(const Attack* attack) const = 0;
    // The factor of a normal hit of that attack kind.
    virtual double getArmor(const Attack* attack) const = 0;
    // A landed shot: its damage and effects. The shot's damage always comes off the
    // reservation, also when the target ignores the hit (a dying mob).
    virtual void hit(towers::Shot& shot) = 0;
    // The point shots home on and ranges are measured to.
    virtual std::int32_t getTargetX() const = 0;
    virtual std::int32_t getTargetY() const = 0;
    // The target's own radius, added to both radii of a range ellipse tested against it.
    virtual double getExtraR() const = 0;
    // Bosses are never headshot.
    virtual bool isBoss() const { return false; }
};

}  // namespace td::game
