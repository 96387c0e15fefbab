#pragma once

#include "platform/ui/ToggleButton.h"

namespace platform {

// A check box: a toggle whose unselected skins show it empty and whose selected skins show
// it checked. A tap checks or unchecks it ("triggered", then "change");
// setSelectedSilently sets the stored state without a notice.
class CheckBox : public ToggleButton {
public:
    static std::shared_ptr<CheckBox> create() { return std::make_shared<CheckBox>(); }
};

}  // namespace platform
