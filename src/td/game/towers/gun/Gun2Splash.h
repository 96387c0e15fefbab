#pragma once

#include "td/game/towers/Splash.h"

namespace td::game::towers::gun {

// The cannon's impact.
class Gun2Splash : public Splash {
public:
    Gun2Splash();
    void destroy() override;
};

}  // namespace td::game::towers::gun
