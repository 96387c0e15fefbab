#pragma once

#include "td/menu2/wiki/WikiButton.h"

namespace td::menu2::wiki {

// A spell tile: open once the spell was used.
class SpellButton : public WikiButton {
public:
    using WikiButton::WikiButton;

    // Builds the tile and takes its open state.
    static std::shared_ptr<SpellButton> create(std::uint32_t id, std::function<void(std::uint32_t)> wikiFunc);
    void init() override;

protected:
    std::shared_ptr<platform::Image> getImage() override;
};

}  // namespace td::menu2::wiki
