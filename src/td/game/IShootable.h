#pragma once

#include <memory>
#include <vector>

#include "td/game/ISettable.h"

namespace td::game {

class IBreakable;
namespace towers {
class Shot;
}

using Targets = std::vector<std::shared_ptr<IBreakable>>;
using Shots = std::vector<std::shared_ptr<towers::Shot>>;

// A shooter: the battlefield asks whether it may fire and hands it the candidate targets.
class IShootable : public virtual ISettable {
public:
    virtual bool isInRange(const IBreakable& target) const = 0;
    virtual bool canShoot() const = 0;
    // Fires at a choice of the candidates; the shots it made (possibly none).
    virtual Shots shoot(const Targets& targets) = 0;
};

}  // namespace td::game
