#pragma once

#include <cstdint>

namespace td::game::towers {

// A hash of the battlefield's area bonuses: the auras the placement layers list, each placed
// object's combined factors and state, the map objects' marks and the mobs' combined factors.
std::uint64_t auraChecksum();

}  // namespace td::game::towers
