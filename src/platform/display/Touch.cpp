/*
 * Keeps a touch's current and previous stage positions, converting them to another object's
 * coordinates only when asked.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"

namespace platform {

Touch::Touch(int id, TouchPhase phase, float globalX, float globalY)
    : id_(id),
      phase_(phase),
      globalX_(globalX),
      globalY_(globalY),
      previousGlobalX_(globalX),
      previousGlobalY_(globalY) {}

void Touch::setPosition(float x, float y) {
    // Saved before the overwrite; a repeated call with the same point therefore makes the movement
    // zero.
    previousGlobalX_ = globalX_;
    previousGlobalY_ = globalY_;
    globalX_ = x;
    globalY_ = y;
}

Point Touch::getLocation(const DisplayObject* space) const {
    Point p{globalX_, globalY_};
    return space ? space->globalToLocal(p) : p;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    Point p{previousGlobalX_, previousGlobalY_};
    return space ? space->globalToLocal(p) : p;
}

Point Touch::getMovement(const DisplayObject* space) const {
    // Subtracts after converting, so the result follows the rotation and scale of `space`.
    return getLocation(space) - getPreviousLocation(space);
}

bool Touch::isTouching(const DisplayObject* object) const {
    // The lock keeps the target alive during the check; a target already gone gives false.
    auto t = target_.lock();
    return t && object && object->isAncestorOf(t.get());
}

}  // namespace platform
