/*
 * Builds and combines affine transforms for the display tree. Transforms chain with then() in the
 * order they apply, inner one first, and inverted() undoes the result, so coordinates can be
 * carried both ways.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

Matrix Matrix::rotation(float radians) {
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Rect Matrix::transformBounds(const Rect& r) const {
    // All four corners are needed, since under a rotation or skew any of them can become an
    // extreme.
    Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                  transform(r.right(), r.bottom())};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Matrix Matrix::then(const Matrix& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

Matrix Matrix::inverted() const {
    float det = a * d - b * c;
    // No inverse exists here, so zero factors send every point to (-tx, -ty) instead of dividing
    // by zero.
    if (det == 0.0f || !std::isfinite(det)) return {0, 0, 0, 0, -tx, -ty};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace platform
