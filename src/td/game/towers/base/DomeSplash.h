#pragma once

#include "td/game/towers/Splash.h"

namespace td::game::towers::base {

// The burst of a dome's shot.
class DomeSplash : public Splash {
public:
    DomeSplash();
    void destroy() override;
};

}  // namespace td::game::towers::base
