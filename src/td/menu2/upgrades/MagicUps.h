#pragma once

#include "td/menu2/upgrades/Type1Ups.h"

namespace td::menu2::upgrades {

// The tree of tower 1, upgrades 10 to 17.
class MagicUps : public Type1Ups {
public:
    static constexpr std::uint32_t BASE = 10;
    MagicUps() : Type1Ups(1, BASE) {}
};

}  // namespace td::menu2::upgrades
