#pragma once

#include <cstdint>
#include <memory>

#include "td/game/PoolableObject.h"

namespace platform {
class Canvas;
}

namespace td::game {

// The translucent ellipse that shows a range: a filled interior and a border of 40 straight
// pieces, drawn once when made. The pool shares one per pair of radii and colour; the stamp
// tells which owner showed it last.
class Ellipse : public PoolableObject {
public:
    static constexpr double ELLIPSE_BORDER = 1;
    static constexpr std::uint32_t RANGE_GREEN = 0x72C529;
    static constexpr std::uint32_t RANGE_RED = 0xFF2715;
    static constexpr int PIECES = 40;

    Ellipse(double rx, double ry, std::uint32_t colour);

    void setTimestamp(std::int64_t time) { timestamp_ = time; }
    std::int64_t getTimestamp() const { return timestamp_; }
    double getRx() const { return rx_; }
    double getRy() const { return ry_; }
    std::uint32_t getColour() const { return colour_; }
    const std::shared_ptr<platform::Canvas>& getCanvas() const { return canvas_; }

private:
    double rx_, ry_;
    std::uint32_t colour_;
    std::int64_t timestamp_ = 0;
    std::shared_ptr<platform::Canvas> canvas_;
};

}  // namespace td::game
