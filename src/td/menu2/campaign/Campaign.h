#pragma once

#include "platform/display/Sprite.h"
#include "td/IPausable.h"

namespace td::menu2::campaign {

// The campaign page with the locations and their level flags.
class Campaign : public platform::Sprite, public IPausable {
public:
    // Re-initialises the page after a battle.
    virtual void prepare() {}
    void pause() override { setTouchable(false); }
    void unpause() override { setTouchable(true); }
};

}  // namespace td::menu2::campaign
