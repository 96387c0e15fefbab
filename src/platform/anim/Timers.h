#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// One-shot real-time timers on the device's monotonic clock, polled by the main loop
// once a frame (never from another thread). A timer whose owner has gone does nothing.
class Timers {
public:
    using Id = std::uint64_t;

    static Timers& instance();
    // Forgets every timer (tests).
    static void resetInstance();

    // Calls fn once, at the first poll at least ms milliseconds from now; returns an id
    // for cancel (never 0). Negative times count as 0.
    Id start(std::int64_t ms, std::function<void()> fn, std::weak_ptr<void> owner = {});
    // False when the timer has already fired or was cancelled.
    bool cancel(Id id);
    bool isPending(Id id) const;
    // Fires the timers that are due, earliest first (in start order at equal times).
    // Timers started by a callback wait for the next poll.
    void poll();

    void clear() { timers_.clear(); }
    std::size_t pendingCount() const { return timers_.size(); }

private:
    Timers() = default;

    struct Timer {
        Id id = 0;
        std::int64_t due = 0;
        std::function<void()> fn;
        std::weak_ptr<void> owner;
        bool hasOwner = false;
    };

    std::vector<Timer> timers_;
    Id nextId_ = 1;
};

}  // namespace platform
