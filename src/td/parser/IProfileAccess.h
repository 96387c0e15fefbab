#pragma once

#include <cstdint>

namespace td::parser {

// What the config reader and the effective templates need of the player's profile.
// The profile handler fills this in; tests use their own.
class IProfileAccess {
public:
    virtual ~IProfileAccess() = default;
    // The current profile slot owns the upgrade with this id.
    virtual bool hasUpgrade(uint32_t upgradeId) const = 0;
    // Opens a start location in every profile slot and leaves the current slot as it was.
    virtual void unlockStartLoc(uint32_t locationId) = 0;
};

}  // namespace td::parser
