#pragma once

#include <memory>

#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TiledRowsLayout.h"

namespace platform {

// A list of items on horizontal pages: the items are tiles in rows (tiledLayout()), a page
// holds as many as fit the list's size, and the list snaps to whole pages. Page count,
// current page, scrollToPage and the "scroll" event come from ScrollContainer.
class PagedList : public ScrollContainer {
public:
    PagedList();
    ~PagedList() override;

    static std::shared_ptr<PagedList> create() { return std::make_shared<PagedList>(); }

    void addItem(std::shared_ptr<DisplayObject> item) { addContent(std::move(item)); }
    void removeItem(const DisplayObject* item) { viewport()->removeChild(item); }
    void removeAllItems() { viewport()->removeChildren(); }
    int numItems() const { return viewport()->numChildren(); }
    std::shared_ptr<DisplayObject> itemAt(int index) const { return viewport()->getChildAt(index); }

    // Gaps, padding, column count and alignment of the tiles; paging stays horizontal.
    TiledRowsLayout& tiledLayout() { return *layout_; }

private:
    std::shared_ptr<TiledRowsLayout> layout_;
};

}  // namespace platform
