/*
 * Reports the place and factors of an area bonus and tests points against its ellipse. The owner
 * is held weakly and asked for its position on each call, so the ellipse follows it without
 * keeping it alive.
 */
#include "td/game/towers/Aura.h"

#include "td/game/towers/ShootingObject.h"
#include "td/parser/AuraTemplate.h"

namespace td::game::towers {

void Aura::init(ShootingObject& object, double rx, double ry) {
    object_ = object.self<ShootingObject>();
    rx_ = rx;
    ry_ = ry;
}

double Aura::getX() const {
    auto owner = object_.lock();
    return owner ? owner->getX() + owner->getAuraOffset().getX() : 0;
}

double Aura::getY() const {
    auto owner = object_.lock();
    return owner ? owner->getY() + owner->getAuraOffset().getY() : 0;
}

double Aura::getDamage() const {
    return template_ ? template_->getDamage() : 1;
}

double Aura::getRange() const {
    return template_ ? template_->getRange() : 1;
}

double Aura::getRate() const {
    return template_ ? template_->getRate() : 1;
}

void Aura::destroy() {
    object_.reset();
    template_.reset();
}

bool Aura::covers(double px, double py) const {
    // Without an owner the centre reads as 0, 0, so points near the origin would otherwise count
    // as covered.
    if (object_.expired()) return false;
    return ShootingObject::inEllipse(px - getX(), py - getY(), getRx(), getRy());
}

}  // namespace td::game::towers
