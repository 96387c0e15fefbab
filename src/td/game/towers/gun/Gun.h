#pragma once

#include "td/game/towers/gun/BaseGun.h"

namespace td::game::towers::gun {

// The machine-gun tower, three levels.
class Gun : public BaseGun {
public:
    Gun();
    void destroy() override;
    void prepareAuraOffsets(std::uint32_t level) override;
    void initAnimations() override;
};

}  // namespace td::game::towers::gun
