/*
 * Builds one symbol per page, centres the run and turns a tap into a selected index. Changes to
 * the factories, page count or selection set the dirty flag, so the next layout pass makes new
 * symbols; gap, padding and direction only move the existing ones. Drawing, hit testing and the
 * end of a tap each run a pending pass first, because they need current sizes and positions.
 */
#include "platform/ui/PageIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/display/TouchEvent.h"

namespace platform {

PageIndicator::PageIndicator() {
    listenForTouches([this](TouchEvent& event) { onTouch(event); });
}

PageIndicator::~PageIndicator() = default;

void PageIndicator::setNormalSymbolFactory(SymbolFactory factory) {
    normal_ = std::move(factory);
    dirty_ = true;
    invalidate();
}

void PageIndicator::setSelectedSymbolFactory(SymbolFactory factory) {
    selectedFactory_ = std::move(factory);
    dirty_ = true;
    invalidate();
}

void PageIndicator::setPageCount(int count) {
    count = std::max(1, count);
    if (count == pageCount_) return;
    pageCount_ = count;
    dirty_ = true;
    invalidate();
    // Runs after the new count is stored, since the clamp uses it: going from 5 pages to 3 with
    // index 4 selected moves the selection to 2 and sends "change".
    if (selected_ >= pageCount_) setSelectedIndex(pageCount_ - 1);
}

void PageIndicator::setSelectedIndex(int index) {
    index = std::clamp(index, 0, pageCount_ - 1);
    if (index == selected_) return;
    selected_ = index;
    dirty_ = true;
    invalidate();
    // Sent last, so listeners read the new index; the symbols are still the old ones until the
    // next layout pass.
    dispatchEventWith(Event::CHANGE);
}

void PageIndicator::setGap(float gap) {
    gap_ = gap;
    invalidate();
}

void PageIndicator::setPadding(const Padding& padding) {
    padding_ = padding;
    invalidate();
}

void PageIndicator::setDirection(Direction direction) {
    direction_ = direction;
    invalidate();
}

void PageIndicator::rebuild() {
    removeChildren();
    for (int i = 0; i < pageCount_; ++i) {
        // Without a selected factory the selected page uses the normal one. A factory that is
        // unset or returns null adds no symbol.
        const SymbolFactory& make = i == selected_ && selectedFactory_ ? selectedFactory_ : normal_;
        if (auto symbol = make ? make() : nullptr) {
            symbol->setTouchable(false);
            addChild(symbol);
        }
    }
    dirty_ = false;
}

void PageIndicator::layoutContent() {
    // Has to happen before measuring. validate records the children after this method, so the new
    // symbols do not make the control invalid again.
    if (dirty_) rebuild();
    const bool horizontal = direction_ == Direction::Horizontal;
    std::vector<Rect> bounds;
    float run = 0.f, thickest = 0.f;
    for (const auto& symbol : children()) {
        const Rect b = symbol->getBounds(this);
        bounds.push_back(b);
        run += horizontal ? b.width : b.height;
        thickest = std::max(thickest, horizontal ? b.height : b.width);
    }
    if (!bounds.empty()) run += gap_ * static_cast<float>(bounds.size() - 1);
    const float contentW = padding_.left + padding_.right + (horizontal ? run : thickest);
    const float contentH = padding_.top + padding_.bottom + (horizontal ? thickest : run);
    const float w = explicitWidth().value_or(contentW);
    const float h = explicitHeight().value_or(contentH);
    const float innerW = std::max(0.f, w - padding_.left - padding_.right);
    const float innerH = std::max(0.f, h - padding_.top - padding_.bottom);

    // Three symbols 10 wide with gap 5 make a run of 40; in a width of 100 without padding the
    // first starts at 30.
    float cursor = horizontal ? padding_.left + (innerW - run) / 2.f : padding_.top + (innerH - run) / 2.f;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        DisplayObject* symbol = children()[i].get();
        const Rect& b = bounds[i];
        float left, top;
        if (horizontal) {
            left = cursor;
            top = padding_.top + std::max(0.f, innerH - b.height) / 2.f;
            cursor += b.width + gap_;
        } else {
            top = cursor;
            left = padding_.left + std::max(0.f, innerW - b.width) / 2.f;
            cursor += b.height + gap_;
        }
        symbol->setX(symbol->x() + left - b.x);
        symbol->setY(symbol->y() + top - b.y);
    }
    setActualSize(w, h);
}

DisplayObject* PageIndicator::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (isInvalid()) validate();  // touched before its first drawing
    // The whole box answers as the indicator itself, so taps in the gaps between symbols count
    // too.
    return Rect(0.f, 0.f, actualWidth(), actualHeight()).contains(localPoint) ? this : nullptr;
}

void PageIndicator::onTouch(TouchEvent& event) {
    // An id below 0 means no touch is followed. Once one is, other touches are ignored until it
    // ends.
    if (touchId_ < 0) {
        if (const Touch* began = event.getTouch(this, TouchPhase::Began)) touchId_ = began->id();
        return;
    }
    const Touch* touch = findTouch(event, touchId_);
    if (!touch || touch->phase() != TouchPhase::Ended) return;
    // Cleared before the selection changes, because setSelectedIndex runs listeners.
    touchId_ = -1;
    if (isInvalid()) validate();
    const Point p = touch->getLocation(this);
    int nearest = -1;
    float best = 0.f;
    for (int i = 0; i < numChildren(); ++i) {
        const Rect b = getChildAt(i)->getBounds(this);
        const float d = direction_ == Direction::Horizontal ? std::abs(b.x + b.width / 2.f - p.x)
                                                            : std::abs(b.y + b.height / 2.f - p.y);
        // Only the release point along the axis matters. With centres at 35, 50 and 65, a release
        // at 58 is 23, 8 and 7 away and picks index 2; on a tie the earlier symbol stays.
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    if (nearest >= 0) setSelectedIndex(nearest);
}

}  // namespace platform
