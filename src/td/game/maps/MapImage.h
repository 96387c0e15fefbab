#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
}

namespace td::game::maps {

// The battlefield's background: the three parts of the field stacked from the top and two
// copies of the bottom line, from the atlas "map" + the two-digit map id + "a". A picture the
// atlas lacks is left out (the field then has no background there; nothing else depends on it).
class MapImage : public platform::Sprite {
public:
    explicit MapImage(std::uint32_t id);

    // True for the three parts of the field: taps on the background.
    bool isTouched(const platform::DisplayObject* image) const;
    // Disposes the container and the textures of its pictures.
    void dispose() override;

    const std::shared_ptr<platform::Image>& getTop() const { return top_; }
    const std::shared_ptr<platform::Image>& getCenter() const { return center_; }
    const std::shared_ptr<platform::Image>& getBottom() const { return bottom_; }
    const std::shared_ptr<platform::Image>& getBottomLine() const { return bottomLine_; }
    const std::shared_ptr<platform::Image>& getBottomLine2() const { return bottomLine2_; }

    // "map07a" for map 7.
    static std::string atlasName(std::uint32_t id);

private:
    std::shared_ptr<platform::Image> top_, center_, bottom_, bottomLine_, bottomLine2_;
};

}  // namespace td::game::maps
