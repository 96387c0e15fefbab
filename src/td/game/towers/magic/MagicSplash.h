#pragma once

#include "td/game/BattleClip.h"
#include "td/game/towers/Splash.h"

namespace td::game::towers::magic {

// The burst of a magic shot, played once and centred on the impact.
class BaseMagicSplash : public Splash {
public:
    BaseMagicSplash(BattleClip::Frames& frames, const char* prefix);
    void destroy() override;

private:
    BattleClip::Frames* frames_;
};

class MagicSplash : public BaseMagicSplash {
public:
    MagicSplash();
};

class Magic2Splash : public BaseMagicSplash {
public:
    Magic2Splash();
};

class Magic3Splash : public BaseMagicSplash {
public:
    Magic3Splash();
};

}  // namespace td::game::towers::magic
