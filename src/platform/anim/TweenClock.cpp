#include "platform/anim/TweenClock.h"

#include <algorithm>

#include "platform/anim/Ownership.h"

namespace platform {

namespace {

// Calls due on a sum of frame steps (60 x 1/60 for one second) fire on that frame.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

TweenClock& TweenClock::instance() {
    // Never destroyed: objects released during program exit may still cancel their tweens.
    static TweenClock* clock = new TweenClock();
    return *clock;
}

void TweenClock::resetInstance() {
    TweenClock& clock = instance();
    // Move the contents out first: destroying a tween's callbacks may release objects
    // whose destructors talk to the clock again.
    auto tweens = std::move(clock.tweens_);
    auto calls = std::move(clock.calls_);
    clock = TweenClock();
}

void TweenClock::add(std::shared_ptr<Tween> tween) {
    if (tween && !contains(tween)) tweens_.push_back(std::move(tween));
}

std::shared_ptr<Tween> TweenClock::tween(std::weak_ptr<void> target, double duration, Transition transition) {
    auto t = std::make_shared<Tween>(std::move(target), duration, transition);
    tweens_.push_back(t);
    return t;
}

bool TweenClock::remove(const std::shared_ptr<Tween>& tween) {
    auto it = std::find(tweens_.begin(), tweens_.end(), tween);
    if (it == tweens_.end()) return false;
    tweens_.erase(it);
    return true;
}

bool TweenClock::contains(const std::shared_ptr<Tween>& tween) const {
    return std::find(tweens_.begin(), tweens_.end(), tween) != tweens_.end();
}

void TweenClock::removeTweens(const std::weak_ptr<void>& target) {
    if (isUnowned(target)) return;
    std::erase_if(tweens_, [&](const std::shared_ptr<Tween>& t) { return t->hasTarget(target); });
}

bool TweenClock::containsTweens(const std::weak_ptr<void>& target) const {
    if (isUnowned(target)) return false;
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const std::shared_ptr<Tween>& t) { return t->hasTarget(target); });
}

TweenClock::Id TweenClock::delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> owner) {
    const Id id = nextId_++;
    const bool hasOwner = !isUnowned(owner);
    calls_.push_back(Call{id, elapsed_ + std::max(0.0, seconds), std::move(fn), std::move(owner), hasOwner});
    return id;
}

bool TweenClock::cancel(Id id) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
    if (it == calls_.end()) return false;
    calls_.erase(it);
    return true;
}

void TweenClock::removeDelayedCalls(const std::weak_ptr<void>& owner) {
    if (isUnowned(owner)) return;
    std::erase_if(calls_, [&](const Call& c) { return c.hasOwner && sameOwner(c.owner, owner); });
}

void TweenClock::clear() {
    auto tweens = std::move(tweens_);
    auto calls = std::move(calls_);
    tweens_.clear();
    calls_.clear();
}

void TweenClock::advance(double seconds) {
    if (seconds < 0.0) seconds = 0.0;
    elapsed_ += seconds;

    // Tweens added while this pass runs start on the next one; tweens removed during it
    // are skipped.
    const std::vector<std::shared_ptr<Tween>> running = tweens_;
    for (const std::shared_ptr<Tween>& t : running) {
        if (!contains(t)) continue;
        if (t->isTargetGone()) {
            remove(t);
            continue;
        }
        const std::shared_ptr<void> keep = t->target_.lock();
        if (t->advance(seconds)) {
            remove(t);
            std::function<void()> done = t->onComplete_;
            if (done) done();
        }
    }

    // Delayed calls that are due, earliest first; calls made by them wait for the next pass.
    std::vector<std::pair<double, Id>> due;
    for (const Call& c : calls_)
        if (c.due <= elapsed_ + kTimeEpsilon) due.emplace_back(c.due, c.id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
        if (it == calls_.end()) continue;
        Call call = std::move(*it);
        calls_.erase(it);
        std::shared_ptr<void> keep;
        if (call.hasOwner) {
            keep = call.owner.lock();
            if (!keep) continue;
        }
        if (call.fn) call.fn();
    }
}

}  // namespace platform
