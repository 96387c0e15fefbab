#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace td::game::ui::tutorial {

// Four corner arrows framing a width x height rectangle whose top-left corner is the frame's
// own position.
class Arrows : public platform::Sprite {
public:
    Arrows(float width, float height);

    float frameWidth() const { return width_; }
    float frameHeight() const { return height_; }

private:
    float width_ = 0, height_ = 0;
};

}  // namespace td::game::ui::tutorial
