#pragma once

namespace td::utils {

// A mutable pair of two numbers (an id and a count, a tower and its highest level, ...).
class Pair {
public:
    Pair(double x = 0, double y = 0) : x_(x), y_(y) {}

    double getX() const { return x_; }
    double getY() const { return y_; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }

private:
    double x_;
    double y_;
};

}  // namespace td::utils
