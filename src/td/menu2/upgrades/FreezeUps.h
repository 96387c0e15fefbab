#pragma once

#include "td/menu2/upgrades/Type1Ups.h"

namespace td::menu2::upgrades {

// The tree of tower 2, upgrades 20 to 27.
class FreezeUps : public Type1Ups {
public:
    static constexpr std::uint32_t BASE = 20;
    FreezeUps() : Type1Ups(2, BASE) {}
};

}  // namespace td::menu2::upgrades
