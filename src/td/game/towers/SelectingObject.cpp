/*
 * Turns touches on an animated object into a selection. The touch listener is added when the
 * animation starts and removed on release, and a finished touch sets the selected flag before the
 * special click handler runs. Further taps do nothing until dropSelection or init clears the flag.
 */
#include "td/game/towers/SelectingObject.h"

#include "platform/display/TouchEvent.h"

namespace td::game::towers {

void SelectingObject::init() {
    selected_ = false;
    AnimatedObject::init();
}

void SelectingObject::startAnimation() {
    AnimatedObject::startAnimation();
    addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event& event) {
        handleClick(dynamic_cast<platform::TouchEvent*>(&event));
    });
}

void SelectingObject::dropSelection() {
    selected_ = false;
}

void SelectingObject::handleClick(platform::TouchEvent* event) {
    // Propagation stops before the other tests, so touches on an already selected object do not
    // travel on to its parents either.
    if (event) event->stopPropagation();
    if (selected_) return;
    if (event && !event->getTouch(this, platform::TouchPhase::Ended)) return;
    selected_ = true;
    handleSpecialClick(event);
}

void SelectingObject::release() {
    removeEventListener(platform::TouchEvent::TOUCH, this);
    setTouchable(true);
    AnimatedObject::release();
}

platform::DisplayObject* SelectingObject::hitTest(const platform::Point& p) {
    if (!visible() || !touchable()) return nullptr;
    // The default box runs from -35 to 35 on both axes, whatever the picture's size.
    bool inside = hitPoint_.x <= p.x && p.x <= hitPoint_.x + static_cast<float>(hitAreaSideX_) &&
                  hitPoint_.y <= p.y && p.y <= hitPoint_.y + static_cast<float>(hitAreaSideY_);
    return inside ? this : nullptr;
}

}  // namespace td::game::towers
