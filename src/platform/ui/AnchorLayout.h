#pragma once

#include "platform/ui/Layout.h"
#include "platform/ui/LayoutData.h"

namespace platform {

// Places each item by the edge offsets of its AnchorLayoutData (see LayoutData); items
// without anchors keep their positions. Unless the box is set, the group grows to hold
// every item together with its offsets.
class AnchorLayout : public Layout {
public:
    LayoutSize layout(const std::vector<DisplayObject*>& items, std::optional<float> boxWidth,
                      std::optional<float> boxHeight) override;
};

}  // namespace platform
