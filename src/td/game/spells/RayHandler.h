#pragma once

#include <memory>
#include <vector>

#include "td/game/spells/Spell.h"

namespace td::game::spells {

class DeathRay;

// The death ray's handler: its free uses and price, the rays started from the HUD and the stop
// of every ray at once.
class RayHandler : public Spell {
public:
    RayHandler() : Spell(30) {}

    static RayHandler& getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    std::uint32_t getCost() const override;
    // Takes one use and starts a ray from the pool on the battlefield (never refused: the caller
    // asks canUse first).
    std::shared_ptr<DeathRay> getRay();
    // Stops every ray of the pool, its sound forced off.
    void stop();
    void destroy() override;

    // The rays of the pool that burn on the battlefield now, in the order they were made.
    static std::vector<std::shared_ptr<DeathRay>> burning();

private:
    static std::shared_ptr<RayHandler> instance_;
};

}  // namespace td::game::spells
