/*
 * Shared steps for concrete layouts: measure an item, turn its alignment into a fraction of the
 * free space, then shift it into place.
 */
#include "platform/ui/Layout.h"

#include "platform/display/DisplayObject.h"
#include "platform/ui/Control.h"

namespace platform {

Layout::~Layout() = default;

Rect Layout::measure(DisplayObject* item) {
    if (auto* control = dynamic_cast<Control*>(item)) control->validate();
    return item->getBounds(item->parent());
}

void Layout::place(DisplayObject* item, const Rect& bounds, float left, float top) {
    // Moves by a difference because x need not be the left edge of the bounds: x 100, bounds.x 80
    // and left 10 give x 30.
    item->setX(item->x() + left - bounds.x);
    item->setY(item->y() + top - bounds.y);
}

float Layout::fraction(HorizontalAlign a) {
    switch (a) {
        case HorizontalAlign::Center:
            return 0.5f;
        case HorizontalAlign::Right:
            return 1.f;
        // Left and Justify both start at 0.
        default:
            return 0.f;
    }
}

float Layout::fraction(VerticalAlign a) {
    switch (a) {
        case VerticalAlign::Middle:
            return 0.5f;
        case VerticalAlign::Bottom:
            return 1.f;
        default:
            return 0.f;
    }
}

}  // namespace platform
