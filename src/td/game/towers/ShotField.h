#pragma once

#include <memory>

#include "td/game/IShootable.h"

namespace td::game::towers {

class Shot;

// What landing shots ask of the battlefield: the mobs in play, in the mob layer's order (for
// splash and chain), and the shot lists that chain shots join and released shots leave. The
// battlefield installs it for a battle; without one a shot hits its own target only.
class ShotField {
public:
    virtual ~ShotField() = default;
    virtual Targets getMobs() const = 0;
    virtual void addShot(const std::shared_ptr<Shot>& shot) = 0;
    virtual void removeShot(const Shot& shot) = 0;

    static std::shared_ptr<ShotField> get();
    static void set(std::shared_ptr<ShotField> field);
    static void resetInstance();
};

}  // namespace td::game::towers
