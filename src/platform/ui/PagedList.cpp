/*
 * Sets up a scroll container with a row layout paged horizontally, page snapping and no vertical
 * scrolling.
 */
#include "platform/ui/PagedList.h"

namespace platform {

PagedList::PagedList() : layout_(std::make_shared<TiledRowsLayout>()) {
    layout_->setPaging(Paging::Horizontal);
    setLayout(layout_);
    setSnapToPages(true);
    setVerticalScrollPolicy(ScrollPolicy::Off);
}

PagedList::~PagedList() = default;

}  // namespace platform
