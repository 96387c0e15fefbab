/*
 * Arranges items in two passes, because the box may depend on the items. The first measures each
 * item and finds the largest room needed on each axis, which becomes the box where the caller gave
 * no size. The second stretches items anchored at both edges and places each one that has anchor
 * data.
 */
#include "platform/ui/AnchorLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

// One axis of an item's anchors.
struct Axis {
    std::optional<float> start, end, center;
};

// The room an item needs on one axis, offsets included.
float needed(const Axis& a, float start, float size) {
    // Edge anchors take precedence over a centre offset, here and in position().
    if (a.start || a.end) return a.start.value_or(0.f) + size + a.end.value_or(0.f);
    // The offset counts twice because the box grows evenly around its middle: size 40 with offset
    // 10 needs 60, and the item then spans 20 to 60.
    if (a.center) return size + 2.f * std::abs(*a.center);
    return std::max(0.f, start + size);
}

// Where the item starts on one axis in a box of the given length.
float position(const Axis& a, float box, float start, float size) {
    if (a.start) return *a.start;
    if (a.end) return box - *a.end - size;
    if (a.center) return (box - size) / 2.f + *a.center;
    return start;
}

}  // namespace

LayoutSize AnchorLayout::layout(const std::vector<DisplayObject*>& items, std::optional<float> boxWidth,
                                std::optional<float> boxHeight) {
    static const AnchorLayoutData none;
    std::vector<Rect> bounds;
    bounds.reserve(items.size());
    LayoutSize content;
    for (DisplayObject* item : items) {
        const AnchorLayoutData* d = LayoutData::anchors(item);
        if (!d) d = &none;
        const Rect b = measure(item);
        // Stored for items without anchors too, so that the indices match in the second pass.
        bounds.push_back(b);
        content.width =
            std::max(content.width, needed({d->left, d->right, d->horizontalCenter}, b.x, b.width));
        content.height =
            std::max(content.height, needed({d->top, d->bottom, d->verticalCenter}, b.y, b.height));
    }
    const float width = boxWidth.value_or(content.width);
    const float height = boxHeight.value_or(content.height);

    for (std::size_t i = 0; i < items.size(); ++i) {
        DisplayObject* item = items[i];
        const AnchorLayoutData* d = LayoutData::anchors(item);
        if (!d) continue;
        Rect b = bounds[i];
        bool resized = false;
        if (d->left && d->right) {
            item->setWidth(std::max(0.f, width - *d->left - *d->right));
            resized = true;
        }
        if (d->top && d->bottom) {
            item->setHeight(std::max(0.f, height - *d->top - *d->bottom));
            resized = true;
        }
        // Setting one dimension may change the other, so the position must come from a fresh
        // measurement.
        if (resized) b = measure(item);
        place(item, b, position({d->left, d->right, d->horizontalCenter}, width, b.x, b.width),
              position({d->top, d->bottom, d->verticalCenter}, height, b.y, b.height));
    }
    return {width, height};
}

}  // namespace platform
