#pragma once

#include "td/game/towers/Splash.h"

namespace td::game::towers::freeze {

// The frost burst of a freezing shot, played once and centred on the impact.
class FreezeSplash : public Splash {
public:
    FreezeSplash();
    void destroy() override;
};

}  // namespace td::game::towers::freeze
