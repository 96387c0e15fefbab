// Shelf packer: places rectangles in rows of falling height. Deterministic: the same sizes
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
// most maxSide on each side. ok is false when they do not fit.
Packing packShelves(const std::vector<Rect>& sizes, int padding, int maxSide);

}  // namespace artgen
