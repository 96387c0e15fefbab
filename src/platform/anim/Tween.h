#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/anim/Transition.h"

namespace platform {

class DisplayObject;

// Moves float properties of one target from their values at the start to end values over
// a time, along a transition. The target is held weakly: once it has gone the tween does
// nothing more and the clock drops it. A tween can be reset and added again (a fade that
// turns round half-way keeps using the same object).
class Tween {
public:
    enum class Property { X, Y, ScaleX, ScaleY, Alpha, Rotation };

    // A tween of any properties, reached through getters and setters (animate below).
    // An empty target means the tween belongs to nobody and always runs.
    Tween(std::weak_ptr<void> target, double duration, Transition transition = Transition::Linear);
    // A tween of a display object, which may also use the Property shortcuts.
    template <class T>
    requires std::is_convertible_v<T*, DisplayObject*> Tween(const std::shared_ptr<T>& target,
                                                             double duration,
                                                             Transition transition = Transition::Linear)
        : Tween(std::weak_ptr<void>(target), duration, transition) {
        display_ = std::weak_ptr<DisplayObject>(target);
    }

    // Starts over with a new target, time and transition; properties, delay, repeats and
    // the completion call are cleared.
    void reset(std::weak_ptr<void> target, double duration, Transition transition = Transition::Linear);
    template <class T>
    requires std::is_convertible_v<T*, DisplayObject*>
    void reset(const std::shared_ptr<T>& target, double duration,
               Transition transition = Transition::Linear) {
        reset(std::weak_ptr<void>(target), duration, transition);
        display_ = std::weak_ptr<DisplayObject>(target);
    }

    // The start value is read when the tween starts (after its delay).
    Tween& animate(std::function<float()> getter, std::function<void(float)> setter, float endValue);
    // Only for a display object target; ignored for any other.
    Tween& animate(Property property, float endValue);
    Tween& moveTo(float x, float y);
    Tween& scaleTo(float scale);
    Tween& fadeTo(float alpha);

    Tween& setDelay(double seconds);
    // How often the tween runs; 0 means for ever. Default 1.
    Tween& setRepeatCount(int count);
    // Called once, after the last run, when the end values are in place. The tween has
    // already left its clock by then, so the call may reset it and add it again.
    Tween& setOnComplete(std::function<void()> onComplete);

    double totalTime() const { return duration_; }
    double currentTime() const { return current_; }
    double delay() const { return delay_; }
    int repeatCount() const { return repeatCount_; }
    Transition transition() const { return transition_; }
    bool isComplete() const;
    // Whether the tween belongs to a target that has gone.
    bool isTargetGone() const;
    // Whether target is this tween's target.
    bool hasTarget(const std::weak_ptr<void>& target) const;

private:
    friend class TweenClock;

    struct Channel {
        std::function<float()> getter;
        std::function<void(float)> setter;
        float start = 0.f;
        float end = 0.f;
    };

    // Moves time on; true once the last run has ended (the end values are set then).
    bool advance(double seconds);
    void apply(double progress);

    std::weak_ptr<void> target_;
    bool hasTarget_ = false;
    std::weak_ptr<DisplayObject> display_;
    double duration_ = 0.0;
    Transition transition_ = Transition::Linear;
    std::vector<Channel> channels_;
    double delay_ = 0.0;
    double current_ = 0.0;  // time into the current run; negative while delayed
    int repeatCount_ = 1;
    int runsDone_ = 0;
    bool started_ = false;
    bool complete_ = false;
    std::function<void()> onComplete_;
};

}  // namespace platform
