#pragma once

#include <cstdint>
#include <memory>

#include "td/game/towers/BreakableObject.h"

namespace td::game::towers {
class Building;
}

namespace td::game::spells {

// The rock barrier on the road: the mobs that reach it stop to shoot at it; when it crumbles it
// frees its 2 by 2 block of road cells. It never shoots and takes no aura.
class Rock : public towers::BreakableObject {
public:
    Rock();

    void init() override;
    void initAnimations() override;
    double getObjectHp() const override;
    double getRepair() const override;
    void release() override;
    // Set on the road: drawn among the field's objects, with its build cloud.
    void startBuilding();

protected:
    void setUp() override;
    void onCrashEnd() override;

private:
    std::shared_ptr<towers::Building> building_;
    std::uint64_t buildingUse_ = 0;
};

}  // namespace td::game::spells
