#pragma once

#include "platform/ui/TiledLayout.h"

namespace platform {

// Tiles in rows, left to right and top to bottom.
class TiledRowsLayout : public TiledLayout {
public:
    TiledRowsLayout() : TiledLayout(false) {}
};

}  // namespace platform
