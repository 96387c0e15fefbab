#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
}

namespace td::game {

// The small health bar over mobs, map objects, rocks and the gate: a border, the red empty part
// and the green filled part, from the atlas of the owner's kind (99: the common one).
class HpBar : public platform::Sprite {
public:
    HpBar(std::uint32_t id, double width);
    // The green part's width becomes maxWidth x hp / maxHp; 0 for hp at or below 0.
    void update(double hp, double maxHp);
    void destroy();
    double getMaxWidth() const { return maxWidth_; }
    double getGreenWidth() const { return greenWidth_; }

private:
    double maxWidth_;
    double greenWidth_;
    std::shared_ptr<platform::Image> border_, red_, green_;
};

}  // namespace td::game
