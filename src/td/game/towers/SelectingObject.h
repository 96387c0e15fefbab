#pragma once

#include <cstdint>

#include "platform/display/Point.h"
#include "td/game/towers/AnimatedObject.h"

namespace platform {
class TouchEvent;
}

namespace td::game::towers {

// An animated object the player can tap: a touch that ends inside its touch box selects it,
// until the selection is dropped.
class SelectingObject : public AnimatedObject {
public:
    void init() override;
    void startAnimation() override;
    bool isSelected() const { return selected_; }
    virtual void dropSelection();
    // A tap; none stands for a tap made by the game itself.
    virtual void handleClick(platform::TouchEvent* event = nullptr);
    // What a tap does; empty here.
    virtual void handleSpecialClick(platform::TouchEvent* /*event*/) {}
    void release() override;
    // The touch box, all four edges included; nothing while invisible or untouchable.
    platform::DisplayObject* hitTest(const platform::Point& localPoint) override;

protected:
    platform::Point hitPoint_{-35, -35};
    std::uint32_t hitAreaSideX_ = 70;
    std::uint32_t hitAreaSideY_ = 70;
    bool selected_ = false;
};

}  // namespace td::game::towers
