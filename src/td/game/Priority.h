/*
 * Numbers the battlefield's depth layers, where a higher value is drawn in front; the values must
 * keep their relative order, while gaps such as 2 to 5 are harmless.
 */
#pragma once

#include <cstdint>

namespace td::game {

// The depth layers of the battlefield.
struct Priority {
    static constexpr std::uint32_t DEAD_MOB_PRIORITY = 0;
    static constexpr std::uint32_t NO_PRIORITY = 1;
    static constexpr std::uint32_t LOOT_PRIORITY = 6;
    static constexpr std::uint32_t SHOT_PRIORITY = 7;
    static constexpr std::uint32_t RAY_PRIORITY = 8;
    static constexpr std::uint32_t CELLS_PRIORITY = 9;
    static constexpr std::uint32_t SET_PRIORITY = 10;
};

}  // namespace td::game
