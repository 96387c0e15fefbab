/*
 * Places items in a grid of equal tiles, split into pages if asked. layout() measures the items
 * for the tile size, settles columns and rows from the box and the requested counts, then derives
 * each item's page, row and column from its index alone. The fill direction swaps the roles of
 * rows and columns: one count is settled first and the other follows from it or from the page. The
 * setters store a value and call changed().
 */
#include "platform/ui/TiledLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

// How many tiles of `tile` with `gap` between them fit into `room` (at least 1). A little
// slack keeps an exact fit exact despite rounding.
int fitting(float room, float tile, float gap) {
    // Guards the division below when the items have no size and there is no gap.
    if (tile + gap <= 0.f) return 1;
    // One gap is added to the room because the last tile needs none after it: room 320, tile 100
    // and gap 10 give 330 / 110, so 3 tiles.
    return std::max(1, static_cast<int>(std::floor((room + gap) / (tile + gap) + 1e-4f)));
}

// Rounds up: 7 items in lines of 3 need 3 lines.
int ceilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

}  // namespace

void TiledLayout::setGap(float gap) {
    horizontalGap_ = verticalGap_ = gap;
    changed();
}
void TiledLayout::setHorizontalGap(float gap) {
    horizontalGap_ = gap;
    changed();
}
void TiledLayout::setVerticalGap(float gap) {
    verticalGap_ = gap;
    changed();
}
void TiledLayout::setPadding(const Padding& padding) {
    padding_ = padding;
    changed();
}
void TiledLayout::setRequestedColumnCount(int count) {
    // Negative counts become 0, which stands for no request.
    requestedColumns_ = std::max(0, count);
    changed();
}
void TiledLayout::setRequestedRowCount(int count) {
    requestedRows_ = std::max(0, count);
    changed();
}
void TiledLayout::setPaging(Paging paging) {
    paging_ = paging;
    changed();
}
void TiledLayout::setUseSquareTiles(bool square) {
    square_ = square;
    changed();
}
void TiledLayout::setHorizontalAlign(HorizontalAlign align) {
    horizontalAlign_ = align;
    changed();
}
void TiledLayout::setVerticalAlign(VerticalAlign align) {
    verticalAlign_ = align;
    changed();
}
void TiledLayout::setTileHorizontalAlign(HorizontalAlign align) {
    tileHorizontalAlign_ = align;
    changed();
}
void TiledLayout::setTileVerticalAlign(VerticalAlign align) {
    tileVerticalAlign_ = align;
    changed();
}

LayoutSize TiledLayout::layout(const std::vector<DisplayObject*>& items, std::optional<float> boxWidth,
                               std::optional<float> boxHeight) {
    const int n = static_cast<int>(items.size());
    float tileW = 0.f, tileH = 0.f;
    for (DisplayObject* item : items) {
        const Rect b = measure(item);
        tileW = std::max(tileW, b.width);
        tileH = std::max(tileH, b.height);
    }
    if (square_) tileW = tileH = std::max(tileW, tileH);

    // The 0 for an open axis is a filler; the inner size is used just where the box has that side.
    const float innerW = boxWidth ? *boxWidth - padding_.left - padding_.right : 0.f;
    const float innerH = boxHeight ? *boxHeight - padding_.top - padding_.bottom : 0.f;
    // A request can lower the number that fits but not raise it: 5 fitting and 3 requested give 3,
    // and 3 fitting and 5 requested also give 3.
    auto cap = [](int fit, int requested) { return requested > 0 ? std::min(fit, requested) : fit; };

    // Tiles per line in the fill direction, then lines per page.
    int cols, rows;
    if (!columnsFirst_) {
        cols = boxWidth ? cap(fitting(innerW, tileW, horizontalGap_), requestedColumns_)
                        : (requestedColumns_ > 0 ? requestedColumns_ : std::max(1, n));
        // No more columns than items, so 3 items where 5 would fit form a grid of 3 that can be
        // aligned as a whole. The lower bound of 1 keeps the divisions by cols valid when there
        // are no items.
        cols = std::clamp(cols, 1, std::max(1, n));
        const bool paged = paging_ == Paging::Vertical || paging_ == Paging::Horizontal;
        // A page needs a height or a requested row count to end somewhere; without either, all
        // rows go on one page.
        if (paged && (boxHeight || requestedRows_ > 0))
            rows = boxHeight ? cap(fitting(innerH, tileH, verticalGap_), requestedRows_) : requestedRows_;
        else
            rows = std::max(1, ceilDiv(n, cols));
    } else {
        rows = boxHeight ? cap(fitting(innerH, tileH, verticalGap_), requestedRows_)
                         : (requestedRows_ > 0 ? requestedRows_ : std::max(1, n));
        rows = std::clamp(rows, 1, std::max(1, n));
        const bool paged = paging_ == Paging::Vertical || paging_ == Paging::Horizontal;
        // The same rule turned round: a page of columns is bounded by the box width or the
        // requested column count.
        if (paged && (boxWidth || requestedColumns_ > 0))
            cols =
                boxWidth ? cap(fitting(innerW, tileW, horizontalGap_), requestedColumns_) : requestedColumns_;
        else
            cols = std::max(1, ceilDiv(n, rows));
    }
    // Both factors are at least 1 here, so dividing by perPage is valid.
    const int perPage = cols * rows;
    // With 3 columns and 2 rows a page holds 6, so 14 items take 3 pages.
    const int pages = paging_ == Paging::None ? 1 : std::max(1, ceilDiv(n, perPage));
    columns_ = cols;
    rows_ = rows;
    pages_ = pages;

    auto span = [](int count, float tile, float gap) {
        return count > 0 ? count * tile + (count - 1) * gap : 0.f;
    };
    const float fullGridW = span(cols, tileW, horizontalGap_);
    const float fullGridH = span(rows, tileH, verticalGap_);
    // On an open axis the page is as large as its full grid with padding.
    const float pageW = boxWidth.value_or(padding_.left + fullGridW + padding_.right);
    const float pageH = boxHeight.value_or(padding_.top + fullGridH + padding_.bottom);

    for (int k = 0; k < n; ++k) {
        const int page = paging_ == Paging::None ? 0 : k / perPage;
        const int j = k - page * perPage;
        // The last page may hold fewer: of 14 items at 6 a page, page 2 has 2.
        const int onPage = std::min(perPage, n - page * perPage);
        int r, c, usedCols, usedRows;
        if (!columnsFirst_) {
            r = j / cols;
            c = j % cols;
            usedCols = cols;
            // A short page is aligned by the rows it really uses, here 1 for 2 items in 3 columns.
            // The columns stay at the full count, so a partial row still lines up with the ones
            // above.
            usedRows = ceilDiv(onPage, cols);
        } else {
            c = j / rows;
            r = j % rows;
            usedRows = rows;
            usedCols = ceilDiv(onPage, rows);
        }
        const float gridW = span(usedCols, tileW, horizontalGap_);
        const float gridH = span(usedRows, tileH, verticalGap_);
        // The free room is held at 0 or more, so a grid larger than the box gives no negative room
        // to the alignment.
        float left =
            padding_.left + alignOffset(std::max(0.f, pageW - padding_.left - padding_.right - gridW),
                                        fraction(horizontalAlign_));
        float top = padding_.top + alignOffset(std::max(0.f, pageH - padding_.top - padding_.bottom - gridH),
                                               fraction(verticalAlign_));
        if (paging_ == Paging::Horizontal)
            left += page * pageW;
        else if (paging_ == Paging::Vertical)
            top += page * pageH;
        left += c * (tileW + horizontalGap_);
        top += r * (tileH + verticalGap_);

        DisplayObject* item = items[k];
        Rect b = measure(item);
        if (tileHorizontalAlign_ == HorizontalAlign::Justify ||
            tileVerticalAlign_ == VerticalAlign::Justify) {
            if (tileHorizontalAlign_ == HorizontalAlign::Justify) item->setWidth(tileW);
            if (tileVerticalAlign_ == VerticalAlign::Justify) item->setHeight(tileH);
            // Stretching changes the bounds, so they are measured again before the item is placed.
            b = measure(item);
        }
        place(item, b, left + alignOffset(tileW - b.width, fraction(tileHorizontalAlign_)),
              top + alignOffset(tileH - b.height, fraction(tileVerticalAlign_)));
    }

    // Without paging the size comes from the grid, not the box. With paging it is whole pages, so
    // a partly filled last page counts in full: 3 pages of 320 are 960 wide.
    LayoutSize size{padding_.left + fullGridW + padding_.right, padding_.top + fullGridH + padding_.bottom};
    if (paging_ == Paging::Horizontal)
        size = {pages * pageW, pageH};
    else if (paging_ == Paging::Vertical)
        size = {pageW, pages * pageH};
    return size;
}

}  // namespace platform
