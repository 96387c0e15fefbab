#pragma once

#include <cmath>

namespace platform {

// A position or vector in some object's coordinate space.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    Point() = default;
    Point(float px, float py) : x(px), y(py) {}

    float length() const { return std::sqrt(x * x + y * y); }
    bool operator==(const Point&) const = default;
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
};

}  // namespace platform
