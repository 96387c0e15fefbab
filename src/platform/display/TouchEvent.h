#pragma once

#include <optional>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Touch.h"

namespace platform {

class DisplayObject;

// "touch": sent to the target of every current touch, bubbling; an object receives one such
// event once per change even when several of the touches belong to it. The event holds every
// touch the stage tracks at that moment: those that changed with their phase, the others as
// Stationary (a hovering pointer stays Hover).
class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH = "touch";

    TouchEvent(std::vector<Touch> touches, bool shiftKey = false, bool ctrlKey = false);

    const std::vector<Touch>& touches() const { return touches_; }
    // The touches whose target is `target` or lies below it (nullptr: all), optionally only
    // those in one phase.
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    // The first such touch, or nullptr.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    // True when any touch belongs to `target` or below.
    bool interactsWith(const DisplayObject* target) const;

    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }
    // The touches ended because the stage gave them up (the window lost its focus), not
    // because a finger lifted: what they were doing is called off.
    bool isCancelled() const { return cancelled_; }
    void setCancelled(bool cancelled) { cancelled_ = cancelled; }

private:
    std::vector<Touch> touches_;
    bool shift_ = false;
    bool ctrl_ = false;
    bool cancelled_ = false;
};

}  // namespace platform
