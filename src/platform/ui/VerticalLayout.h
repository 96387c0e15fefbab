#pragma once

#include "platform/ui/LinearLayout.h"

namespace platform {

// Items top to bottom.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
    explicit VerticalLayout(float gap) : LinearLayout(true) { setGap(gap); }
};

}  // namespace platform
