#pragma once

#include "td/menu2/wiki/WikiMenuPage.h"

namespace td::menu2::wiki {

// The encyclopedia's weapons tab: the base's crystals, gate and domes, and the three spells.
class Spells : public WikiMenuPage {
public:
    Spells();

    void select(std::uint32_t id) override;
};

}  // namespace td::menu2::wiki
