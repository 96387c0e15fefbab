#pragma once

#include <memory>

#include "td/game/spells/Spell.h"

namespace td::game::spells {

class Rock;

// The rock spell's handler: its free uses and price, and the rocks the player drags onto the road.
class RockHandler : public Spell {
public:
    RockHandler() : Spell(32) {}

    static RockHandler& getInstance();
    static void resetInstance();

    std::uint32_t getCost() const override;
    // A rock from the pool, set up for a new use.
    std::shared_ptr<Rock> getRock();
    void destroy() override;

private:
    static std::shared_ptr<RockHandler> instance_;
};

}  // namespace td::game::spells
