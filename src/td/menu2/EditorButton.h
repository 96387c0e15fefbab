#pragma once

#include "td/common/ui/ToggleButton.h"

namespace td::menu2 {

// A development switch of the config's map editor mode, shown selected while the mode is on.
// The shell has room for it but does not make one.
class EditorButton : public common::ui::ToggleButton {
public:
    EditorButton();
    ~EditorButton() override;
    // The selected state follows the editor mode.
    void check();

protected:
    void handleChange(platform::Event& event) override;
};

}  // namespace td::menu2
