/*
 * Keeps timers in an unsorted list with absolute due times. poll() gathers the due ids first and
 * looks each up again before firing, so callbacks may start, cancel or clear timers meanwhile.
 */
#include "platform/anim/Timers.h"

#include <algorithm>

#include "platform/anim/Ownership.h"
#include "platform/device/Device.h"

namespace platform {

Timers& Timers::instance() {
    // Never destroyed: objects released during program exit may still cancel their timers.
    static Timers* timers = new Timers();
    return *timers;
}

void Timers::resetInstance() {
    Timers& timers = instance();
    // The old timers are destroyed on return, after the instance has been replaced, so destructors
    // that cancel timers meet a valid, empty list.
    auto old = std::move(timers.timers_);
    timers = Timers();
}

Timers::Id Timers::start(std::int64_t ms, std::function<void()> fn, std::weak_ptr<void> owner) {
    const Id id = nextId_++;
    // Read before owner is moved from below, which would make it look unowned.
    const bool hasOwner = !isUnowned(owner);
    const std::int64_t due = Device::instance().monotonicMs() + std::max<std::int64_t>(0, ms);
    timers_.push_back(Timer{id, due, std::move(fn), std::move(owner), hasOwner});
    return id;
}

bool Timers::cancel(Id id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

bool Timers::isPending(Id id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void Timers::poll() {
    if (timers_.empty()) return;
    const std::int64_t now = Device::instance().monotonicMs();
    std::vector<std::pair<std::int64_t, Id>> due;
    for (const Timer& t : timers_)
        if (t.due <= now) due.emplace_back(t.due, t.id);
    // Ids rise with each start and break ties: (500, 7), (480, 9), (500, 3) fire as 9, 3, 7.
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it =
            std::find_if(timers_.begin(), timers_.end(), [id = id](const Timer& t) { return t.id == id; });
        if (it == timers_.end()) continue;  // cancelled by an earlier callback
        // Taken out before the call, since fn may change timers_ and invalidate the iterator.
        Timer timer = std::move(*it);
        timers_.erase(it);
        std::shared_ptr<void> keep;
        if (timer.hasOwner) {
            // Holds the owner alive until fn returns.
            keep = timer.owner.lock();
            if (!keep) continue;
        }
        if (timer.fn) timer.fn();
    }
}

}  // namespace platform
