#pragma once

#include <memory>
#include <string_view>

#include "platform/display/Sprite.h"

namespace td::game::ui {

// The look every HUD button shares: a picture of atlas "commonUi" in a 52 x 52 frame
// ("buttonBorder", or "buttonBorderOn" pressed).
class HudSkin {
public:
    static constexpr float FRAME = 52;
    static constexpr float ICON = 44;

    // The picture scaled to 44 x 44 at (4, 4) over the frame stretched to 52 x 52 around it;
    // with `areaHeight` above 0 an empty area of 52 x areaHeight below, so that the button is
    // taller than its frame and its price plate fits under it.
    static std::shared_ptr<platform::Sprite> create(std::string_view image, bool down, float areaHeight = 0);
    // The same around a picture shown at its own size at (4, 4), the frame as wide as the
    // picture plus 8, inside an empty area of areaWidth x areaHeight.
    static std::shared_ptr<platform::Sprite> createUnscaled(std::string_view image, bool down,
                                                            float areaWidth, float areaHeight);
};

}  // namespace td::game::ui
