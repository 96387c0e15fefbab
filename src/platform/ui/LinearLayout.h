#pragma once

#include "platform/ui/Layout.h"

namespace platform {

// Items one after another along an axis with a gap between them, inside padding. The
// alignment along the axis moves the whole run inside a larger box; the alignment across
// it places each item (Justify stretches the item to the box). VerticalLayout and
// HorizontalLayout choose the axis.
class LinearLayout : public Layout {
public:
    float gap() const { return gap_; }
    void setGap(float gap);
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& padding);
    void setPadding(float all) { setPadding(Padding{all, all, all, all}); }
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(HorizontalAlign align);
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setVerticalAlign(VerticalAlign align);

    LayoutSize layout(const std::vector<DisplayObject*>& items, std::optional<float> boxWidth,
                      std::optional<float> boxHeight) override;

protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    float gap_ = 0.f;
    Padding padding_;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Left;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
};

}  // namespace platform
