#pragma once

#include "td/game/towers/Splash.h"

namespace td::game::towers::gun {

// The small burst of the base's crystal shots, and one piece of the machine gun's impact.
class GunSplash : public Splash {
public:
    GunSplash();
    void destroy() override;
};

}  // namespace td::game::towers::gun
