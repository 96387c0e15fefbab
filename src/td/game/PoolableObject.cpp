/*
 * Tracks a pooled object's uses, each running from init() to release(), and its position.
 */
#include "td/game/PoolableObject.h"

namespace td::game {

void PoolableObject::init() {
    busy_ = true;
}

void PoolableObject::release() {
    // Only a busy object ends a use, so destroy() after an earlier release() does not count twice.
    if (busy_) ++uses_;
    busy_ = false;
}

void PoolableObject::destroy() {
    release();
    removeChildren();
    destroyed_ = true;
}

void PoolableObject::setX(double x) {
    x_ = x;
    platform::Sprite::setX(static_cast<float>(x));
}

void PoolableObject::setY(double y) {
    y_ = y;
    platform::Sprite::setY(static_cast<float>(y));
}

void PoolableObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

}  // namespace td::game
