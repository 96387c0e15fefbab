#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rect.h"

namespace platform {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    Matrix() = default;
    Matrix(float ma, float mb, float mc, float md, float mtx, float mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(float radians);

    Point transform(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point transform(float x, float y) const { return transform(Point{x, y}); }

    // The axis-aligned bounds of a rectangle after this transform.
    Rect transformBounds(const Rect& r) const;

    // This transform followed by `outer`.
    Matrix then(const Matrix& outer) const;

    // The inverse transform; a singular matrix inverts to one that maps everything to its translation.
    Matrix inverted() const;

    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace platform
