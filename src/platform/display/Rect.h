/*
 * Gives the display code its rectangle arithmetic, stored as a corner and a size, with the far
 * edges derived on demand. Results are new values, and neither operand changes.
 */
#pragma once

#include <algorithm>

#include "platform/display/Point.h"

namespace platform {

// An axis-aligned rectangle; edges count as inside.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Rect() = default;
    Rect(float rx, float ry, float w, float h) : x(rx), y(ry), width(w), height(h) {}

    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }

    bool contains(float px, float py) const {
        // Both far edges are included, so a point on the border shared by two neighbours is inside
        // both.
        return px >= x && py >= y && px <= x + width && py <= y + height;
    }
    bool contains(const Point& p) const { return contains(p.x, p.y); }

    // The overlap of both; empty (zero size) when they do not meet.
    Rect intersection(const Rect& o) const {
        float l = std::max(x, o.x);
        float t = std::max(y, o.y);
        float r = std::min(right(), o.right());
        float b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch count as apart: x ranges 0 to 4 and 4 to 8 give l = r = 4,
        // so the size is zero.
        if (r <= l || b <= t) return {l, t, 0.0f, 0.0f};
        return {l, t, r - l, b - t};
    }

    // The smallest rectangle holding both.
    Rect united(const Rect& o) const {
        // An empty rectangle still counts by its position: {0,0,0,0} united with {5,5,2,2} gives
        // {0,0,7,7}.
        float l = std::min(x, o.x);
        float t = std::min(y, o.y);
        float r = std::max(right(), o.right());
        float b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace platform
