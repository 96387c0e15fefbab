/*
 * Turns drawing calls into coloured triangle lists and keeps them until they are cleared. Each
 * drawing method builds points and indices in the canvas's own coordinates and hands them to
 * addShape(), which stamps them with the fill colour and alpha of that moment. Bounds, touch tests
 * and rendering then work from this one list, so they agree on the geometry.
 */
#include "platform/display/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Renderer.h"

namespace platform {

namespace {
// Twice the signed area of the triangle o, a, b: (0,0), (1,0), (0,1) gives 1, and swapping the
// last two gives -1.
float cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean outside. Testing for a mix makes the winding irrelevant, and a point on an
    // edge, where a value is 0, counts as inside.
    return !(neg && pos);
}

// Ear clipping for a simple polygon of either winding.
std::vector<int> triangulate(const std::vector<Point>& pts) {
    std::vector<int> out;
    int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area, so its sign is the winding. Multiplying corner tests by it
    // makes a convex corner positive either way round.
    float sign = area >= 0 ? 1.0f : -1.0f;
    std::vector<int> left(n);
    for (int i = 0; i < n; ++i) left[i] = i;
    int guard = 0;
    // A pass clips one ear or leaves the loop. A convex pentagon loses two corners here and its
    // last three go to the fan below, three triangles in total.
    while (left.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        int m = static_cast<int>(left.size());
        for (int i = 0; i < m; ++i) {
            int ia = left[(i + m - 1) % m], ib = left[i], ic = left[(i + 1) % m];
            const Point &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross(a, b, c) * sign <= 0) continue;  // reflex or flat corner
            bool ear = true;
            for (int j : left) {
                // The ear's own corners lie on its border and would count as inside.
                if (j == ia || j == ib || j == ic) continue;
                if (inTriangle(pts[j], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + i);
            clipped = true;
            // Positions in left have shifted after the erase, so the search starts over.
            break;
        }
        if (!clipped) break;  // degenerate input: fan out the rest
    }
    for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}
}  // namespace

Canvas::Canvas() = default;

// Affects shapes added from now on; stored ones keep their own colour. Bits above the low 24 are
// dropped, as alpha comes separately.
void Canvas::beginFill(std::uint32_t rgb, float alpha) {
    fillColor_ = rgb & 0xFFFFFF;
    fillAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void Canvas::endFill() {
    fillColor_ = 0xFFFFFF;
    fillAlpha_ = 1.0f;
}

void Canvas::addShape(std::vector<Point> points, std::vector<int> triangles) {
    if (points.empty() || triangles.empty()) return;
    shapes_.push_back({fillColor_, fillAlpha_, std::move(points), std::move(triangles)});
}

void Canvas::drawRectangle(float x, float y, float width, float height) {
    // The corners run top left, top right, bottom left, bottom right; the two triangles share the
    // diagonal from 1 to 2.
    addShape({{x, y}, {x + width, y}, {x, y + height}, {x + width, y + height}}, {0, 1, 2, 1, 3, 2});
}

void Canvas::drawCircle(float x, float y, float radius) {
    drawEllipse(x - radius, y - radius, radius * 2, radius * 2);
}

void Canvas::drawEllipse(float x, float y, float width, float height) {
    float rx = width / 2, ry = height / 2;
    float cx = x + rx, cy = y + ry;
    // Clamped as a real: a huge (or not-a-number) size must not reach the cast.
    const float wanted = std::ceil(std::sqrt(std::abs(rx) + std::abs(ry)) * 4);
    // Bigger ellipses get more segments, from 12 up to 128. A circle of radius 50 gives sqrt(100)
    // * 4 = 40, while radius 2 gives 8 and is raised to 12. Not-a-number fails the comparison and
    // gets 12 too.
    int segments = wanted >= 12.0f ? static_cast<int>(std::min(wanted, 128.0f)) : 12;
    std::vector<Point> pts;
    pts.reserve(segments + 1);
    pts.push_back({cx, cy});
    for (int i = 0; i < segments; ++i) {
        float t = 2 * std::numbers::pi_v<float> * i / segments;
        pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    std::vector<int> tri;
    // Point 0 is the centre and the rim starts at 1. The modulo closes the ring: with 12 segments
    // the last triangle is 0, 12, 1.
    for (int i = 0; i < segments; ++i) tri.insert(tri.end(), {0, 1 + i, 1 + (i + 1) % segments});
    addShape(std::move(pts), std::move(tri));
}

void Canvas::drawPolygon(const std::vector<Point>& corners) {
    addShape(corners, triangulate(corners));
}

void Canvas::drawLine(float x1, float y1, float x2, float y2, float thickness) {
    float dx = x2 - x1, dy = y2 - y1;
    float len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction, and the next step divides by the length.
    if (len <= 0) return;
    // Half the thickness along the line's normal. From (0,0) to (10,0) with thickness 2 the offset
    // is (0,1), so the strip covers y from -1 to 1.
    float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    addShape({{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x1 - nx, y1 - ny}, {x2 - nx, y2 - ny}},
             {0, 1, 2, 1, 3, 2});
}

void Canvas::clear() {
    shapes_.clear();
}

Rect Canvas::getBounds(const DisplayObject* targetSpace) const {
    // Points are transformed before measuring, so a rotated shape gets a box around its real
    // outline and not around a turned box.
    Matrix m = getTransformationMatrix(targetSpace);
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Shape& s : shapes_)
        for (const Point& p : s.points) {
            Point q = m.transform(p);
            if (!any) {
                minX = maxX = q.x;
                minY = maxY = q.y;
                any = true;
            }
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
    // Without shapes the result is an empty rectangle at the canvas's origin in the target space.
    if (!any) return {m.tx, m.ty, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

DisplayObject* Canvas::hitTest(const Point& p) {
    if (!visible() || !touchable()) return nullptr;
    // The point is in the same coordinates as the stored shapes. Alpha is not looked at, so a
    // fully transparent shape still takes touches.
    for (const Shape& s : shapes_)
        for (std::size_t i = 0; i + 2 < s.triangles.size(); i += 3)
            if (inTriangle(p, s.points[s.triangles[i]], s.points[s.triangles[i + 1]],
                           s.points[s.triangles[i + 2]]))
                return this;
    return nullptr;
}

void Canvas::render(Renderer& renderer, const RenderState& state) {
    // Shapes are handed over in the order they were drawn, with untransformed points; the matrix
    // travels in state.
    for (const Shape& s : shapes_)
        renderer.addTriangles(nullptr, s.points.data(), s.points.data(), static_cast<int>(s.points.size()),
                              s.triangles.data(), static_cast<int>(s.triangles.size()), &s.color, 1, s.alpha,
                              state, true);
}

}  // namespace platform
