#pragma once

#include "td/menu2/wiki/WikiButton.h"

namespace td::menu2::wiki {

// A map object tile: open once such an object was destroyed.
class ObjectButton : public WikiButton {
public:
    using WikiButton::WikiButton;

    // Builds the tile and takes its open state.
    static std::shared_ptr<ObjectButton> create(std::uint32_t id,
                                                std::function<void(std::uint32_t)> wikiFunc);
    void init() override;

protected:
    std::shared_ptr<platform::Image> getImage() override;
};

}  // namespace td::menu2::wiki
