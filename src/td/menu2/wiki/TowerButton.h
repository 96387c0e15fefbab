#pragma once

#include "td/menu2/wiki/WikiButton.h"

namespace td::menu2::wiki {

// A tower tile: open when the profile holds the tower, or owns any upgrade of its tree.
class TowerButton : public WikiButton {
public:
    using WikiButton::WikiButton;

    // Builds the tile and takes its open state.
    static std::shared_ptr<TowerButton> create(std::uint32_t id, std::function<void(std::uint32_t)> wikiFunc);
    void init() override;

protected:
    std::shared_ptr<platform::Image> getImage() override;
};

}  // namespace td::menu2::wiki
