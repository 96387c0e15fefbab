#pragma once

#include <memory>

namespace platform {

// Owners of tweens, calls and timers are held weakly. An empty weak pointer means "owned by
// nobody" (always runs), which differs from an owner that has expired (never runs).
inline bool isUnowned(const std::weak_ptr<void>& owner) {
    const std::weak_ptr<void> none;
    return !owner.owner_before(none) && !none.owner_before(owner);
}

inline bool sameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace platform
