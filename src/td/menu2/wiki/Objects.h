#pragma once

#include "td/menu2/wiki/WikiMenuPage.h"

namespace td::menu2::wiki {

// The encyclopedia's map objects tab: a paged grid of the object tiles.
class Objects : public WikiMenuPage {
public:
    Objects();

    void select(std::uint32_t id) override;
};

}  // namespace td::menu2::wiki
