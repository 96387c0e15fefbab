/*
 * Draws everything into one untouchable canvas in the constructor, the faint fill first and the
 * stronger border over it. Radii that are not finite leave the canvas empty.
 */
#include "td/game/Ellipse.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/Canvas.h"

namespace td::game {

Ellipse::Ellipse(double rx, double ry, std::uint32_t colour) : rx_(rx), ry_(ry), colour_(colour) {
    canvas_ = platform::Canvas::create();
    canvas_->setTouchable(false);
    addChild(canvas_);

    // The fill: a box of negative or no size draws nothing.
    double w = 2 * (rx - 1), h = 2 * (ry - 1);
    // A radius of 1 or less gives a size of 0 or below, and then only the border is drawn.
    if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
        canvas_->beginFill(colour, 0.2f);
        canvas_->drawEllipse(static_cast<float>(-rx), static_cast<float>(-ry), static_cast<float>(w),
                             static_cast<float>(h));
        canvas_->endFill();
    }

    // The border: a band along the ellipse, one four-cornered piece per segment.
    if (!std::isfinite(rx) || !std::isfinite(ry)) return;
    std::vector<platform::Point> points;
    points.reserve(PIECES);
    for (int k = 0; k < PIECES; ++k) {
        // 40 steps of pi/20 make one full turn; k = 10 gives the point (0, -ry).
        double t = k * std::numbers::pi / 20;
        points.emplace_back(static_cast<float>(rx * std::cos(t)), static_cast<float>(-ry * std::sin(t)));
    }
    canvas_->beginFill(colour, 0.6f);
    for (int k = 0; k < PIECES; ++k) {
        const platform::Point& p = points[k];
        // The remainder closes the ring: piece 39 joins point 39 to point 0.
        const platform::Point& q = points[(k + 1) % PIECES];
        // The normal of the piece, scaled to ELLIPSE_BORDER and laid off to both sides, so the
        // band is 2 wide.
        double nx = p.y - q.y, ny = q.x - p.x;
        double length = std::sqrt(nx * nx + ny * ny);
        if (!(length > 0)) continue;  // a piece without a direction
        auto ox = static_cast<float>(nx / length * ELLIPSE_BORDER);
        auto oy = static_cast<float>(ny / length * ELLIPSE_BORDER);
        canvas_->drawPolygon(
            {{q.x - ox, q.y - oy}, {q.x + ox, q.y + oy}, {p.x + ox, p.y + oy}, {p.x - ox, p.y - oy}});
    }
    canvas_->endFill();
}

}  // namespace td::game
