#pragma once

#include "platform/ui/TiledLayout.h"

namespace platform {

// Tiles in columns, top to bottom and left to right: with a requested row count of 12,
// items 0 to 11 form the first column.
class TiledColumnsLayout : public TiledLayout {
public:
    TiledColumnsLayout() : TiledLayout(true) {}
};

}  // namespace platform
