#pragma once

#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/towers/FallingShot.h"

namespace td::game::towers::gun {

// The rocket: it climbs off the top of the battlefield, jumps over the point its target stands
// on at that moment and falls onto it.
class RocketShot : public FallingShot {
public:
    RocketShot();

    void destroy() override;
    void prepare(std::uint32_t level, double x, double y, double damage,
                 const std::shared_ptr<IBreakable>& target) override;

private:
    std::shared_ptr<BattleClip> clips_[2];
};

}  // namespace td::game::towers::gun
