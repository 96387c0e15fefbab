#pragma once

#include "td/game/maps/Coordinate.h"

namespace td::game::towers {

// The centre of an object's aura, relative to its position.
class IAurable {
public:
    virtual ~IAurable() = default;
    virtual maps::Coordinate getAuraOffset() const = 0;
};

}  // namespace td::game::towers
