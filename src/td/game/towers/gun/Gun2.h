#pragma once

#include "td/game/towers/gun/BaseGun.h"

namespace td::game::towers::gun {

// The cannon, the gun's first branch, two levels; its sectors are narrower round the axes.
class Gun2 : public BaseGun {
public:
    Gun2();
    void destroy() override;
    void prepareAuraOffsets(std::uint32_t level) override;
    void initAnimations() override;

    const std::vector<Sector>& below() const override;
    const std::vector<Sector>& above() const override;
};

}  // namespace td::game::towers::gun
