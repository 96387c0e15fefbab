#pragma once

#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"

namespace platform {

// A container whose children are placed by a layout (vertical, horizontal, anchored, tiled).
// Without a layout the children keep the positions they are given. Its size is the one
// set, else that of its content; children left out of layout (LayoutData) are not placed
// and do not count.
class LayoutGroup : public Control {
public:
    LayoutGroup();
    explicit LayoutGroup(std::shared_ptr<Layout> layout);
    ~LayoutGroup() override;

    static std::shared_ptr<LayoutGroup> create(std::shared_ptr<Layout> layout = nullptr) {
        return std::make_shared<LayoutGroup>(std::move(layout));
    }

    const std::shared_ptr<Layout>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<Layout> layout);

    // The box the layout works in when no size is set (a scroll view's viewport lays its
    // content out in the view's size while measuring the content freely).
    void setLayoutBox(std::optional<float> width, std::optional<float> height);

protected:
    void layoutContent() override;
    bool contentChanged() const override;

private:
    std::shared_ptr<Layout> layout_;
    std::uint64_t layoutRevision_ = 0;
    std::optional<float> boxWidth_;
    std::optional<float> boxHeight_;
};

}  // namespace platform
