#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

namespace td::game::ui::tutorial {

// A point of the hand's gesture: fixed on the screen, or fixed in the space of `obj` (the
// battlefield), so that it follows the camera.
class SmartPoint {
public:
    SmartPoint(int x, int y, std::shared_ptr<platform::DisplayObject> obj = nullptr);

    // The point in the space of `space` (the hand's parent, at the screen's origin; the stage
    // when none), computed anew at every call, so that a battlefield point follows the camera.
    platform::Point getPoint(const platform::DisplayObject* space = nullptr);
    void destroy();

    const platform::Point& getFixed() const { return point_; }

private:
    platform::Point point_;
    platform::Point res_;
    std::weak_ptr<platform::DisplayObject> obj_;
    bool hasObj_ = false;
};

}  // namespace td::game::ui::tutorial
