#pragma once

#include "td/game/towers/Shot.h"

namespace td::game::towers::base {

// The dome's projectile: a looping glow that flies to its target and bursts in a DomeSplash.
class DomeShot : public Shot {
public:
    DomeShot();
    void prepare(std::uint32_t level, double x, double y, double damage,
                 const std::shared_ptr<IBreakable>& target) override;
    void destroy() override;
};

}  // namespace td::game::towers::base
