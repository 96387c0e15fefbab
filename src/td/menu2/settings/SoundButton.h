#pragma once

#include "td/common/ui/ToggleButton.h"

namespace td::menu2::settings {

// The sound on/off toggle of the settings windows: selected means on. A tap flips the
// stored mute flag and sets the volume of all sound to match.
class SoundButton : public common::ui::ToggleButton {
public:
    SoundButton();

    // Shows the stored state.
    void check();

protected:
    void handleChange(platform::Event& event) override;
};

}  // namespace td::menu2::settings
