#include "platform/display/PagePacker.h"

#include <algorithm>

namespace platform {

PagePacker::PagePacker(int size) : size_(std::max(size, 0)) {
    clear();
}

void PagePacker::clear() {
    spans_.clear();
    if (size_ > 0) spans_.push_back({0, 0, size_});
}

std::optional<PagePacker::Place> PagePacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
    // The lowest top over the spans a rectangle starting at each span's left edge would cover;
    // the lowest of those wins, the leftmost among equals.
    int bestSpan = -1, bestY = size_ + 1;
    const int n = static_cast<int>(spans_.size());
    for (int i = 0; i < n; ++i) {
        const int x = spans_[i].x;
        if (x + width > size_) break;
        int y = 0;
        for (int j = i; j < n && spans_[j].x < x + width; ++j) y = std::max(y, spans_[j].y);
        if (y + height <= size_ && y < bestY) {
            bestY = y;
            bestSpan = i;
        }
    }
    if (bestSpan < 0) return std::nullopt;
    const int x = spans_[bestSpan].x, right = x + width;
    // The new span replaces what it covers; a span reaching past its right edge keeps the rest.
    int end = bestSpan;
    while (end < n && spans_[end].x + spans_[end].width <= right) ++end;
    if (end < n && spans_[end].x < right) {
        spans_[end].width -= right - spans_[end].x;
        spans_[end].x = right;
    }
    spans_.erase(spans_.begin() + bestSpan, spans_.begin() + end);
    spans_.insert(spans_.begin() + bestSpan, Span{x, bestY + height, width});
    // Neighbours at the same height become one span.
    for (int i = std::max(bestSpan - 1, 0); i + 1 < static_cast<int>(spans_.size()) && i <= bestSpan;) {
        if (spans_[i].y == spans_[i + 1].y) {
            spans_[i].width += spans_[i + 1].width;
            spans_.erase(spans_.begin() + i + 1);
            if (i < bestSpan) --bestSpan;
        } else {
            ++i;
        }
    }
    return Place{x, bestY};
}

}  // namespace platform
