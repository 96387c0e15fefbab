// Atlas packer: places rectangles on a picture as low and then as far left as each can go among
// the free areas left by those placed before (the largest first). Deterministic: the same sizes
// in the same order always give the same places.
#pragma once

#include <vector>

namespace artgen {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Packing {
    int width = 0, height = 0;
    std::vector<Rect> places;  // in the order of the input sizes
    bool ok = false;
};

// Packs sizes (w, h in places) with `padding` free pixels around each, into a picture at
// most maxSide on each side: of the widths (powers of two) that hold them, the one that gives the
// fewest pixels. ok is false when they do not fit.
Packing packAtlas(const std::vector<Rect>& sizes, int padding, int maxSide);

}  // namespace artgen
