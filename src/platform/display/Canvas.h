#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// Filled shapes drawn in the current fill (beginFill). Shapes stay until clear().
// Touches hit only the drawn shapes.
class Canvas : public DisplayObject {
public:
    Canvas();
    static std::shared_ptr<Canvas> create() { return std::make_shared<Canvas>(); }

    void beginFill(std::uint32_t rgb = 0xFFFFFF, float alpha = 1.0f);
    void endFill();
    void drawRectangle(float x, float y, float width, float height);
    void drawCircle(float x, float y, float radius);
    void drawEllipse(float x, float y, float width, float height);
    // A simple polygon (convex or concave, not self-intersecting) given by its corners.
    void drawPolygon(const std::vector<Point>& corners);
    // A straight line `thickness` points wide.
    void drawLine(float x1, float y1, float x2, float y2, float thickness = 1.0f);
    void clear();

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(Renderer& renderer, const RenderState& state) override;

    int shapeCount() const { return static_cast<int>(shapes_.size()); }

private:
    struct Shape {
        std::uint32_t color;
        float alpha;
        std::vector<Point> points;
        std::vector<int> triangles;  // indices into points, three a triangle
    };
    void addShape(std::vector<Point> points, std::vector<int> triangles);

    std::uint32_t fillColor_ = 0xFFFFFF;
    float fillAlpha_ = 1.0f;
    std::vector<Shape> shapes_;
};

}  // namespace platform
