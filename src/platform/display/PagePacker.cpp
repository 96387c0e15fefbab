/*
 * Packs rectangles by keeping only a skyline: spans_ runs left to right without gaps or overlaps
 * from 0 to width_, and y grows away from the page's start. place() and find() share the search in
 * lowest(), so find() predicts what place() returns after a matching widen(). place() then
 * rewrites the skyline. Room shut in behind a placed rectangle is not used again until clear().
 */
#include "platform/display/PagePacker.h"

#include <algorithm>

namespace platform {

PagePacker::PagePacker(int size, int width) : size_(std::max(size, 0)), width_(std::clamp(width, 0, size_)) {
    clear();
}

void PagePacker::clear() {
    spans_.clear();
    if (width_ > 0) spans_.push_back({0, 0, width_});
}

void PagePacker::widen(int pageWidth) {
    pageWidth = std::min(pageWidth, size_);
    if (pageWidth <= width_) return;
    // Growing a last span that is still free keeps equal neighbours merged; a page of zero width
    // has no spans and gets its first one here.
    if (!spans_.empty() && spans_.back().y == 0)
        spans_.back().width += pageWidth - width_;
    else
        spans_.push_back({width_, 0, pageWidth - width_});
    width_ = pageWidth;
}

std::optional<PagePacker::Place> PagePacker::lowest(const std::vector<Span>& spans, int width, int height,
                                                    int pageWidth, int pageHeight, int* span) {
    if (width <= 0 || height <= 0 || width > pageWidth || height > pageHeight) return std::nullopt;
    // The lowest top over the spans a rectangle starting at each span's left edge would cover;
    // the lowest of those wins, the leftmost among equals.
    int bestSpan = -1, bestY = pageHeight + 1;
    const int n = static_cast<int>(spans.size());
    for (int i = 0; i < n; ++i) {
        const int x = spans[i].x;
        // Spans are sorted by x, so those further right would overrun the page too.
        if (x + width > pageWidth) break;
        int y = 0;
        // The rectangle must clear the furthest top it covers: over tops 3 and 0 it starts at 3.
        for (int j = i; j < n && spans[j].x < x + width; ++j) y = std::max(y, spans[j].y);
        if (y + height <= pageHeight && y < bestY) {
            bestY = y;
            bestSpan = i;
        }
    }
    if (bestSpan < 0) return std::nullopt;
    if (span) *span = bestSpan;
    return Place{spans[bestSpan].x, bestY};
}

std::optional<PagePacker::Place> PagePacker::find(int width, int height, int pageWidth) const {
    pageWidth = std::min(pageWidth, size_);
    if (pageWidth <= width_) return lowest(spans_, width, height, width_, size_, nullptr);
    PagePacker wider = *this;
    wider.widen(pageWidth);
    return lowest(wider.spans_, width, height, pageWidth, size_, nullptr);
}

std::optional<PagePacker::Place> PagePacker::place(int width, int height) {
    int bestSpan = -1;
    const auto at = lowest(spans_, width, height, width_, size_, &bestSpan);
    if (!at) return std::nullopt;
    const int n = static_cast<int>(spans_.size());
    const int x = at->x, right = x + width;
    // The new span replaces what it covers; a span reaching past its right edge keeps the rest.
    int end = bestSpan;
    while (end < n && spans_[end].x + spans_[end].width <= right) ++end;
    // Trimming the partly covered span keeps the skyline gapless: placing 4x3 on an empty page 10
    // wide leaves {0,3,4} and {4,0,6}.
    if (end < n && spans_[end].x < right) {
        spans_[end].width -= right - spans_[end].x;
        spans_[end].x = right;
    }
    spans_.erase(spans_.begin() + bestSpan, spans_.begin() + end);
    spans_.insert(spans_.begin() + bestSpan, Span{x, at->y + height, width});
    // Neighbours at the same height become one span.
    for (int i = std::max(bestSpan - 1, 0); i + 1 < static_cast<int>(spans_.size()) && i <= bestSpan;) {
        if (spans_[i].y == spans_[i + 1].y) {
            spans_[i].width += spans_[i + 1].width;
            spans_.erase(spans_.begin() + i + 1);
            // The new span has merged into its left neighbour, so its index moves down and the
            // right neighbour is still compared.
            if (i < bestSpan) --bestSpan;
        } else {
            ++i;
        }
    }
    return at;
}

}  // namespace platform
