#pragma once

#include <cstdint>

namespace td::game {

// A depth layer on the battlefield (the constants of Priority); higher layers are drawn in front.
class IZPriority {
public:
    virtual ~IZPriority() = default;
    virtual std::uint32_t getZPriority() const = 0;
};

}  // namespace td::game
