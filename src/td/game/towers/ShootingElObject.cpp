/*
 * Ties a shooter's range to an ellipse drawn on the map. Each recalculation of the radius asks the
 * pool for the ellipse of that size and colour, and a selected object puts it on the map at once.
 * Since the ellipse may be shared, a stamp taken in init marks the object that placed it, and an
 * unforced hide respects that mark.
 */
#include "td/game/towers/ShootingElObject.h"

#include "td/game/Ellipse.h"
#include "td/game/Pool.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MapImage.h"

namespace td::game::towers {

void ShootingElObject::init() {
    ShootingObject::init();
    // A stamp from the pool, not the wall clock: two objects made in one millisecond still
    // tell their ellipse apart.
    timestamp_ = Pool::getInstance().nextStamp();
    // The base init works out the radius only for objects with an aura, so it is done here for the
    // others.
    calculateRadius();
}

void ShootingElObject::dropSelection() {
    hideRange(true);
    ShootingObject::dropSelection();
}

void ShootingElObject::calculateRadius() {
    ShootingObject::calculateRadius();
    drawEllipse(Ellipse::RANGE_GREEN);
    if (selected_) showRange();
}

void ShootingElObject::startAnimation() {
    ShootingObject::startAnimation();
}

void ShootingElObject::addEllipse() {
    if (!ellipse_) return;
    auto map = maps::Map::getInstance();
    if (ellipse_->parent() == map.get()) return;
    ellipse_->setTimestamp(timestamp_);
    ellipse_->removeFromParent();
    // With the map image as child 0 the ellipse goes in at 1, just above the ground and below the
    // rest; without an image it goes to the very bottom.
    int index = 0;
    if (const auto& image = map->getMapImage(); image && image->parent() == map.get())
        index = map->getChildIndex(image.get()) + 1;
    map->addChildAt(ellipse_, index);
}

void ShootingElObject::showRange() {
    if (!ellipse_) return;
    addEllipse();
    ellipse_->setPosition(getX() + rangeOffset_.getX(), getY() + rangeOffset_.getY());
}

void ShootingElObject::hideRange(bool force) {
    if (!ellipse_ || !ellipse_->parent()) return;
    if (force || isEllipseHere()) ellipse_->removeFromParent();
}

bool ShootingElObject::isEllipseHere() const {
    return ellipse_ && ellipse_->getTimestamp() == timestamp_ &&
           ellipse_->parent() == maps::Map::getInstance().get();
}

void ShootingElObject::drawEllipse(std::uint32_t colour) {
    auto ellipse = Pool::getInstance().getEllipse(rx_, ry_, colour);
    // The same ellipse again means unchanged radii and colour, so it keeps its place on the map. A
    // different one first takes the old one off.
    if (ellipse == ellipse_) return;
    if (ellipse_ && ellipse_->parent()) ellipse_->removeFromParent();
    ellipse_ = ellipse;
}

void ShootingElObject::destroy() {
    ShootingObject::destroy();
    ellipse_.reset();
}

}  // namespace td::game::towers
