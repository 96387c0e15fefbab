#pragma once

#include "td/game/towers/drone/BaseDroneTower.h"

namespace td::game::towers::drone {

// The drone tower, three levels.
class DroneTower : public BaseDroneTower {
public:
    DroneTower();
    void prepareAuraOffsets(std::uint32_t level) override;
    void initAnimations() override;
};

// The drone tower's first branch, two levels.
class DroneTower2 : public BaseDroneTower {
public:
    DroneTower2();
    void prepareAuraOffsets(std::uint32_t level) override;
    void initAnimations() override;
};

// The drone tower's second branch, two levels.
class DroneTower3 : public BaseDroneTower {
public:
    DroneTower3();
    void prepareAuraOffsets(std::uint32_t level) override;
    void initAnimations() override;
};

}  // namespace td::game::towers::drone
