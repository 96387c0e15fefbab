#pragma once

#include <memory>

#include "td/common/ui/ToggleButton.h"

namespace td::menu2::settings {

// The sound switch: selected while sound is on. A tap flips the stored mute flag and sets the
// volume to 0 or back to the stored level.
class SoundButton : public common::ui::ToggleButton {
public:
    SoundButton();
    ~SoundButton() override;

    // Shows the stored switch.
    void check();
    void destroy() override;

protected:
    // The music switch is the same toggle over the music's flag and volume.
    explicit SoundButton(bool music);
    void handleChange(platform::Event& event) override;

private:
    bool music_ = false;
};

}  // namespace td::menu2::settings
