/*
 * Lines items up in two passes: the first measures them, stretching them if asked, to find the
 * total run and the widest item; the second places them from a moving cursor. Rows and columns
 * share this code because width, height and padding are first mapped to along and across.
 */
#include "platform/ui/LinearLayout.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"

namespace platform {

void LinearLayout::setGap(float gap) {
    gap_ = gap;
    changed();
}

void LinearLayout::setPadding(const Padding& padding) {
    padding_ = padding;
    changed();
}

void LinearLayout::setHorizontalAlign(HorizontalAlign align) {
    horizontalAlign_ = align;
    changed();
}

void LinearLayout::setVerticalAlign(VerticalAlign align) {
    verticalAlign_ = align;
    changed();
}

LayoutSize LinearLayout::layout(const std::vector<DisplayObject*>& items, std::optional<float> boxWidth,
                                std::optional<float> boxHeight) {
    // "Along" is the axis the items follow each other on, "across" the other one.
    const float padAlongStart = vertical_ ? padding_.top : padding_.left;
    const float padAlongEnd = vertical_ ? padding_.bottom : padding_.right;
    const float padAcrossStart = vertical_ ? padding_.left : padding_.top;
    const float padAcrossEnd = vertical_ ? padding_.right : padding_.bottom;
    const std::optional<float> boxAlong = vertical_ ? boxHeight : boxWidth;
    const std::optional<float> boxAcross = vertical_ ? boxWidth : boxHeight;
    const float alongFraction = vertical_ ? fraction(verticalAlign_) : fraction(horizontalAlign_);
    const float acrossFraction = vertical_ ? fraction(horizontalAlign_) : fraction(verticalAlign_);
    const bool justify =
        vertical_ ? horizontalAlign_ == HorizontalAlign::Justify : verticalAlign_ == VerticalAlign::Justify;

    auto alongOf = [&](const Rect& b) { return vertical_ ? b.height : b.width; };
    auto acrossOf = [&](const Rect& b) { return vertical_ ? b.width : b.height; };

    std::vector<Rect> bounds;
    bounds.reserve(items.size());
    float run = 0.f;
    float widest = 0.f;
    for (DisplayObject* item : items) {
        Rect b = measure(item);
        // Without a box across there is nothing to stretch to, so the items keep their size. A
        // stretched item is measured again because the second pass needs its new bounds.
        if (justify && boxAcross) {
            const float size = std::max(0.f, *boxAcross - padAcrossStart - padAcrossEnd);
            if (vertical_)
                item->setWidth(size);
            else
                item->setHeight(size);
            b = measure(item);
        }
        bounds.push_back(b);
        run += alongOf(b);
        widest = std::max(widest, acrossOf(b));
    }
    // For an empty list the unsigned size() - 1 would wrap to a huge number.
    if (!items.empty()) run += gap_ * static_cast<float>(items.size() - 1);

    const float contentAlong = padAlongStart + run + padAlongEnd;
    const float contentAcross = padAcrossStart + widest + padAcrossEnd;
    const float along = boxAlong.value_or(contentAlong);
    const float across = boxAcross.value_or(contentAcross);

    // Heights 20 and 30, gap 5 and padding 10 make a content of 75. In a box of 115 with Middle,
    // half of the spare 40 puts the first item at 30 and the second at 55. Content longer than the
    // box starts at the padding.
    float cursor = padAlongStart + alignOffset(std::max(0.f, along - contentAlong), alongFraction);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Rect& b = bounds[i];
        // Not clamped, so an item wider than the padded space sticks out equally on both sides
        // when centred.
        const float free = across - padAcrossStart - padAcrossEnd - acrossOf(b);
        const float acrossPos = padAcrossStart + alignOffset(free, justify ? 0.f : acrossFraction);
        if (vertical_)
            place(items[i], b, acrossPos, cursor);
        else
            place(items[i], b, cursor, acrossPos);
        cursor += alongOf(b) + gap_;
    }

    // Returns the content's size even when a box was given; the caller decides which one counts.
    return vertical_ ? LayoutSize{contentAcross, contentAlong} : LayoutSize{contentAlong, contentAcross};
}

}  // namespace platform
