/*
 * Takes the impact splash of its own id from the pool and, when there is a target, replaces the
 * given start point with the target's position.
 */
#include "td/game/towers/gun/GunShot.h"

#include "td/game/IBreakable.h"
#include "td/game/Pool.h"

namespace td::game::towers::gun {

void GunShot::prepare(std::uint32_t level, double x, double y, double damage,
                      const std::shared_ptr<IBreakable>& target) {
    splash_ = Pool::getInstance().getSplash(id_, 0);
    if (target) {
        x = target->getX();
        y = target->getY();
    }
    Shot::prepare(level, x, y, damage, target);
}

}  // namespace td::game::towers::gun
