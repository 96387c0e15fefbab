#pragma once

#include "platform/ui/LinearLayout.h"

namespace platform {

// Items left to right.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
    explicit HorizontalLayout(float gap) : LinearLayout(false) { setGap(gap); }
};

}  // namespace platform
