/*
 * Carries its own list of touches and answers queries by scanning it in stored order, filtering by
 * phase and then by target.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

TouchEvent::TouchEvent(std::vector<Touch> touches, bool shiftKey, bool ctrlKey)
    : Event(TOUCH, true), touches_(std::move(touches)), shift_(shiftKey), ctrl_(ctrlKey) {}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const Touch& t : touches_) {
        if (phase && t.phase() != *phase) continue;
        if (target && !t.isTouching(target)) continue;
        // Points into the event's own list, so the result must not outlive the event.
        out.push_back(&t);
    }
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    for (const Touch& t : touches_) {
        if (phase && t.phase() != *phase) continue;
        // A null target skips this test, so interactsWith(nullptr) is true whenever the event
        // holds a touch.
        if (target && !t.isTouching(target)) continue;
        return &t;
    }
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    return getTouch(target) != nullptr;
}

}  // namespace platform
