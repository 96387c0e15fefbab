#pragma once

#include "td/menu2/wiki/WikiMenuPage.h"

namespace td::menu2::wiki {

// The encyclopedia's enemies tab: a paged grid of the enemy tiles.
class Mobs : public WikiMenuPage {
public:
    Mobs();

    void select(std::uint32_t id) override;
};

}  // namespace td::menu2::wiki
