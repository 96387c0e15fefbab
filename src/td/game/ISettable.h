#pragma once

namespace td::game {

// Anything with a place on the battlefield, in battlefield pixels.
class ISettable {
public:
    virtual ~ISettable() = default;
    virtual double getX() const = 0;
    virtual double getY() const = 0;
    virtual void setX(double x) = 0;
    virtual void setY(double y) = 0;
};

}  // namespace td::game
