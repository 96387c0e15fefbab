#include "td/game/towers/SelectingObject.h"

#include "platform/display/TouchEvent.h"

namespace td::game::towers {

void SelectingObject::init() {
    selected = false;
    AnimatedObject::init();
}

void SelectingObject::startAnimation() {
    AnimatedObject::startAnimation();
    addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event& event) {
        handleClick(dynamic_cast<platform::TouchEvent*>(&event));
    });
}

void SelectingObject::dropSelection() {
    selected = false;
}

void SelectingObject::handleClick(platform::TouchEvent* event) {
    if (event) event->stopPropagation();
    if (selected) return;
    if (event && !event->getTouch(this, platform::TouchPhase::Ended)) return;
    selected = true;
    handleSpecialClick(event);
}

void SelectingObject::release() {
    removeEventListener(platform::TouchEvent::TOUCH, this);
    setTouchable(true);
    AnimatedObject::release();
}

platform::DisplayObject* SelectingObject::hitTest(const platform::Point& p) {
    if (!visible() || !touchable()) return nullptr;
    bool inside = hitPoint.x <= p.x && p.x <= hitPoint.x + static_cast<float>(hitAreaSideX) &&
                  hitPoint.y <= p.y && p.y <= hitPoint.y + static_cast<float>(hitAreaSideY);
    return inside ? this : nullptr;
}

}  // namespace td::game::towers
