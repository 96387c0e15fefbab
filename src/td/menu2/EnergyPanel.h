#pragma once

#include "platform/display/Sprite.h"

namespace td::menu2 {

// The top bar's energy indicator. Its bottles and countdown are not in this build yet; the
// shell already gives it its place and its calls.
class EnergyPanel : public platform::Sprite {
public:
    void refresh() {}
    void changeLang() {}
    void destroy() { removeChildren(); }
};

}  // namespace td::menu2
