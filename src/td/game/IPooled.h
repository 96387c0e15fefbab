#pragma once

#include <cstdint>

namespace td::game {

// What anything holding a pooled object across frames may ask of it.
class IPooled {
public:
    virtual ~IPooled() = default;
    // How many uses of the object have ended: remembered when a reference is taken, a change
    // means the object the reference was taken for has gone.
    virtual std::uint64_t getUseCount() const = 0;
    // The object's resources are gone (the pool's final clean-up).
    virtual bool isDestroyed() const = 0;
};

}  // namespace td::game
