#pragma once

#include "td/game/towers/Shot.h"

namespace td::game::towers::gun {

// The shot of the machine gun, the cannon and the base's crystals: no picture, from the
// target's own position to its target point, ending in the impact clip of its id.
class GunShot : public Shot {
public:
    explicit GunShot(int id) : Shot(id) {}
    void prepare(std::uint32_t level, double x, double y, double damage,
                 const std::shared_ptr<IBreakable>& target) override;
};

}  // namespace td::game::towers::gun
