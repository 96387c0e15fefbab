#pragma once

#include "td/game/towers/Splash.h"

namespace td::game::towers::gun {

// The impact of the rocket and of the drones: the cloud of a tower sale.
class RocketSplash : public Splash {
public:
    RocketSplash();
    void destroy() override;
};

}  // namespace td::game::towers::gun
