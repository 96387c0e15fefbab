#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/anim/Tween.h"

namespace platform {

// The scene graph's animation clock: runs tweens and delayed calls. The main loop advances
// it by real elapsed time once a frame (a manual frame source by 1/fps); the game's pause
// does not stop it. Everything an owner left behind when it went is dropped unrun.
class TweenClock {
public:
    using Id = std::uint64_t;

    static TweenClock& instance();
    // Forgets every tween and delayed call and sets the time back to 0 (tests).
    static void resetInstance();

    void advance(double seconds);
    // Seconds advanced since the start.
    double elapsed() const { return elapsed_; }

    // Adds a tween; adding one already running does nothing.
    void add(std::shared_ptr<Tween> tween);
    // Makes a tween of target, adds it and returns it for animate(...) calls.
    std::shared_ptr<Tween> tween(std::weak_ptr<void> target, double duration,
                                 Transition transition = Transition::Linear);
    template <class T>
    requires std::is_convertible_v<T*, DisplayObject*> std::shared_ptr<Tween> tween(
        const std::shared_ptr<T>& target, double duration, Transition transition = Transition::Linear) {
        auto t = std::make_shared<Tween>(target, duration, transition);
        tweens_.push_back(t);
        return t;
    }
    bool remove(const std::shared_ptr<Tween>& tween);
    bool contains(const std::shared_ptr<Tween>& tween) const;
    // Stops every tween of target where it stands; its delayed calls stay.
    void removeTweens(const std::weak_ptr<void>& target);
    bool containsTweens(const std::weak_ptr<void>& target) const;

    // Calls fn after seconds of clock time, unless owner (when given) has gone by then.
    Id delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> owner = {});
    bool cancel(Id id);
    void removeDelayedCalls(const std::weak_ptr<void>& owner);

    // Drops everything.
    void clear();
    std::size_t tweenCount() const { return tweens_.size(); }
    std::size_t delayedCallCount() const { return calls_.size(); }

private:
    TweenClock() = default;

    struct Call {
        Id id = 0;
        double due = 0.0;
        std::function<void()> fn;
        std::weak_ptr<void> owner;
        bool hasOwner = false;
    };

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<Call> calls_;
    double elapsed_ = 0.0;
    Id nextId_ = 1;
};

}  // namespace platform
