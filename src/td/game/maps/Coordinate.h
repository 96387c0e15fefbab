#pragma once

namespace td::game::maps {

// A plain point of two reals.
class Coordinate {
public:
    Coordinate() = default;
    Coordinate(double x, double y) : x_(x), y_(y) {}

    double getX() const { return x_; }
    double getY() const { return y_; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }

private:
    double x_ = 0;
    double y_ = 0;
};

}  // namespace td::game::maps
