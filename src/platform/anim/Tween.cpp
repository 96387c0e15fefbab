/*
 * Drives a set of getter and setter channels along one shared time line. TweenClock calls
 * advance(), which uses up the delay, reads the start values once, then writes eased values
 * through apply() until the last run ends. The clock then drops the tween and calls onComplete_.
 * Property shortcuts become ordinary channels over display_, so they need the constructor or
 * reset() overload that takes a display object.
 */
#include "platform/anim/Tween.h"

#include <algorithm>

#include "platform/anim/Ownership.h"
#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

// Tweens that end on a sum of frame steps (60 x 1/60) must end on that frame.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

Tween::Tween(std::weak_ptr<void> target, double duration, Transition transition) {
    reset(std::move(target), duration, transition);
}

void Tween::reset(std::weak_ptr<void> target, double duration, Transition transition) {
    hasTarget_ = !isUnowned(target);
    target_ = std::move(target);
    // The display object overload sets this again after calling here; with any other target the
    // Property shortcuts stay inactive.
    display_.reset();
    duration_ = duration > 0.0 ? duration : 0.0;
    transition_ = transition;
    channels_.clear();
    delay_ = 0.0;
    current_ = 0.0;
    repeatCount_ = 1;
    runsDone_ = 0;
    started_ = false;
    complete_ = false;
    onComplete_ = nullptr;
}

Tween& Tween::animate(std::function<float()> getter, std::function<void(float)> setter, float endValue) {
    if (getter && setter) channels_.push_back(Channel{std::move(getter), std::move(setter), 0.f, endValue});
    return *this;
}

Tween& Tween::animate(Property property, float endValue) {
    // The channels capture a weak pointer, so a tween doesn't keep its display object alive.
    const std::weak_ptr<DisplayObject> weak = display_;
    auto get = [weak, property]() -> float {
        auto d = weak.lock();
        if (!d) return 0.f;
        switch (property) {
            case Property::X:
                return d->x();
            case Property::Y:
                return d->y();
            case Property::ScaleX:
                return d->scaleX();
            case Property::ScaleY:
                return d->scaleY();
            case Property::Alpha:
                return d->alpha();
            case Property::Rotation:
                return d->rotation();
        }
        return 0.f;
    };
    auto set = [weak, property](float v) {
        auto d = weak.lock();
        if (!d) return;
        switch (property) {
            case Property::X:
                d->setX(v);
                break;
            case Property::Y:
                d->setY(v);
                break;
            case Property::ScaleX:
                d->setScaleX(v);
                break;
            case Property::ScaleY:
                d->setScaleY(v);
                break;
            case Property::Alpha:
                d->setAlpha(v);
                break;
            case Property::Rotation:
                d->setRotation(v);
                break;
        }
    };
    if (!display_.expired()) animate(std::move(get), std::move(set), endValue);
    return *this;
}

Tween& Tween::moveTo(float x, float y) {
    return animate(Property::X, x).animate(Property::Y, y);
}

Tween& Tween::scaleTo(float scale) {
    return animate(Property::ScaleX, scale).animate(Property::ScaleY, scale);
}

Tween& Tween::fadeTo(float alpha) {
    return animate(Property::Alpha, alpha);
}

Tween& Tween::setDelay(double seconds) {
    if (seconds < 0.0) seconds = 0.0;
    // Before the start, current_ is the time waited minus the delay. Swapping the old delay for
    // the new keeps the time already waited: with a delay of 2 and 0.5 waited, current_ is -1.5,
    // and a new delay of 1 makes it -0.5.
    if (!started_) current_ = current_ + delay_ - seconds;
    delay_ = seconds;
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    // A negative count becomes one run, because 0 would repeat for ever.
    repeatCount_ = count < 0 ? 1 : count;
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    return *this;
}

bool Tween::isComplete() const {
    return complete_;
}

bool Tween::isTargetGone() const {
    return hasTarget_ && target_.expired();
}

bool Tween::hasTarget(const std::weak_ptr<void>& target) const {
    // Compares ownership rather than addresses, so it still matches after the target has expired.
    // Unowned tweens match nothing.
    return hasTarget_ && sameOwner(target_, target);
}

void Tween::apply(double progress) {
    const double eased = progress >= 1.0 ? 1.0 : ease(transition_, progress);
    // Setters must not reset this tween or add channels to it, as that would change channels_
    // during the loop.
    for (Channel& c : channels_) c.setter(static_cast<float>(c.start + (c.end - c.start) * eased));
}

bool Tween::advance(double seconds) {
    if (complete_) return true;
    if (seconds < 0.0) seconds = 0.0;
    current_ += seconds;
    while (true) {
        if (current_ < 0.0) return false;  // still in its delay
        if (!started_) {
            started_ = true;
            // Read once for all runs, so a repeat returns to these values instead of continuing
            // from the end values.
            for (Channel& c : channels_) c.start = c.getter();
        }
        if (current_ + kTimeEpsilon < duration_) {
            apply(current_ / duration_);
            return false;
        }
        apply(1.0);
        ++runsDone_;
        // runsDone_ counts finished runs, so a repeat count of 3 ends the tween on its third pass
        // through here.
        if (repeatCount_ != 0 && runsDone_ >= repeatCount_) {
            current_ = duration_;
            complete_ = true;
            return true;
        }
        // The next run starts from the same start values with the time left over; a run
        // of no length repeats only once per advance.
        const double carry = current_ - duration_;
        // A run ended early by the epsilon leaves a tiny negative carry; unclamped, the next
        // advance could take it for a delay.
        current_ = duration_ > 0.0 ? std::max(0.0, carry) : 0.0;
        apply(0.0);
        // Leftover time goes round the loop again: with a duration of 1 and current_ at 2.5, two
        // runs finish and the third is applied at 0.5.
        if (duration_ <= 0.0 || current_ <= 0.0) return false;
    }
}

}  // namespace platform
