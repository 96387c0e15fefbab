#pragma once

#include <memory>

#include "platform/display/Point.h"
#include "platform/display/TouchPhase.h"

namespace platform {

class DisplayObject;

// One finger or the mouse pointer. A touch belongs to the object where it began (for a
// hovering pointer: the object under it) for its whole life.
class Touch {
public:
    // The mouse is always touch 0; fingers get ids from 1.
    static constexpr int MOUSE_ID = 0;

    Touch(int id, TouchPhase phase, float globalX, float globalY);

    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    float globalX() const { return globalX_; }
    float globalY() const { return globalY_; }
    float previousGlobalX() const { return previousGlobalX_; }
    float previousGlobalY() const { return previousGlobalY_; }
    // Seconds since the stage started, when the touch last changed.
    double timestamp() const { return timestamp_; }
    // How many taps in a row (1 for a single tap).
    int tapCount() const { return tapCount_; }

    // The object the touch belongs to; nullptr once it has gone.
    std::shared_ptr<DisplayObject> target() const { return target_.lock(); }

    // The position, previous position and the movement between them, in `space`'s coordinates
    // (nullptr: stage coordinates).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point getMovement(const DisplayObject* space) const;

    // True when the touch's target is `object` or lies below it.
    bool isTouching(const DisplayObject* object) const;

    // Used by the stage while it tracks the touch.
    void setPhase(TouchPhase p) { phase_ = p; }
    void setPosition(float x, float y);
    void setTarget(const std::shared_ptr<DisplayObject>& t) { target_ = t; }
    void setTimestamp(double t) { timestamp_ = t; }
    void setTapCount(int n) { tapCount_ = n; }

private:
    int id_;
    TouchPhase phase_;
    float globalX_, globalY_;
    float previousGlobalX_, previousGlobalY_;
    double timestamp_ = 0;
    int tapCount_ = 0;
    std::weak_ptr<DisplayObject> target_;
};

}  // namespace platform
