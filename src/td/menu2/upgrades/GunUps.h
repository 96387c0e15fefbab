#pragma once

#include "td/menu2/upgrades/Type1Ups.h"

namespace td::menu2::upgrades {

// The tree of tower 0, upgrades 0 to 7.
class GunUps : public Type1Ups {
public:
    static constexpr std::uint32_t BASE = 0;
    GunUps() : Type1Ups(0, BASE) {}
};

}  // namespace td::menu2::upgrades
