#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"

namespace platform {

class TouchEvent;

// A row (or column) of symbols, one per page, the selected page drawn with the selected
// symbol. A tap picks the page of the nearest symbol. "change" is sent whenever the
// selected index changes, by a tap or by code. The symbols are centred in the indicator's
// box inside its padding; a box smaller than the padding puts them at the padding's edge.
class PageIndicator : public Control {
public:
    using SymbolFactory = std::function<std::shared_ptr<DisplayObject>()>;
    enum class Direction { Horizontal, Vertical };

    PageIndicator();
    ~PageIndicator() override;

    static std::shared_ptr<PageIndicator> create() { return std::make_shared<PageIndicator>(); }

    void setNormalSymbolFactory(SymbolFactory factory);
    void setSelectedSymbolFactory(SymbolFactory factory);

    int pageCount() const { return pageCount_; }
    // At least 1; the selection is kept inside the new count.
    void setPageCount(int count);
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);

    float gap() const { return gap_; }
    void setGap(float gap);
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& padding);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    DisplayObject* hitTest(const Point& localPoint) override;

protected:
    void layoutContent() override;

private:
    void rebuild();
    void onTouch(TouchEvent& event);

    SymbolFactory normal_;
    SymbolFactory selectedFactory_;
    int pageCount_ = 1;
    int selected_ = 0;
    float gap_ = 0.f;
    Padding padding_;
    Direction direction_ = Direction::Horizontal;
    bool dirty_ = true;
    int touchId_ = -1;
};

}  // namespace platform
