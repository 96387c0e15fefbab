/*
 * Gathers the children that take part, hands them to the layout and takes the content size it
 * returns as the group's own on a side with no set size. The group remembers the layout's revision
 * from its last pass, so a later change of the layout's settings makes contentChanged true.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutData.h"

namespace platform {

LayoutGroup::LayoutGroup() = default;
LayoutGroup::LayoutGroup(std::shared_ptr<Layout> layout) : layout_(std::move(layout)) {}
LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
    layout_ = std::move(layout);
    // The revision alone is not enough here, since a new layout may carry the same number as the
    // old one.
    invalidate();
}

void LayoutGroup::setLayoutBox(std::optional<float> width, std::optional<float> height) {
    boxWidth_ = width;
    boxHeight_ = height;
    invalidate();
}

bool LayoutGroup::contentChanged() const {
    return layout_ && layout_->revision() != layoutRevision_;
}

void LayoutGroup::layoutContent() {
    std::vector<DisplayObject*> items;
    for (const auto& child : children())
        if (LayoutData::includeInLayout(child.get())) items.push_back(child.get());

    // The box guides placing but not the final size: with a layout box of 300 and content 120
    // wide, the group becomes 120 wide.
    const std::optional<float> boxW = explicitWidth() ? explicitWidth() : boxWidth_;
    const std::optional<float> boxH = explicitHeight() ? explicitHeight() : boxHeight_;
    LayoutSize content;
    if (layout_) {
        content = layout_->layout(items, boxW, boxH);
        layoutRevision_ = layout_->revision();
    } else {
        for (DisplayObject* item : items) {
            if (auto* control = dynamic_cast<Control*>(item)) control->validate();
            const Rect b = item->getBounds(this);
            content.width = std::max(content.width, b.right());
            content.height = std::max(content.height, b.bottom());
        }
    }
    setActualSize(explicitWidth().value_or(content.width), explicitHeight().value_or(content.height));
}

}  // namespace platform
