#pragma once

#include "td/menu2/wiki/WikiButton.h"

namespace td::menu2::wiki {

// An enemy tile: open once the enemy was met in a battle.
class MobButton : public WikiButton {
public:
    using WikiButton::WikiButton;

    // Builds the tile and takes its open state.
    static std::shared_ptr<MobButton> create(std::uint32_t id, std::function<void(std::uint32_t)> wikiFunc);
    void init() override;

protected:
    std::shared_ptr<platform::Image> getImage() override;
};

}  // namespace td::menu2::wiki
