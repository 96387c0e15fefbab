#pragma once

#include "td/menu2/settings/SoundButton.h"

namespace td::menu2::settings {

// The music switch: selected while music is on.
class MusicButton : public SoundButton {
public:
    MusicButton();
    ~MusicButton() override;
};

}  // namespace td::menu2::settings
