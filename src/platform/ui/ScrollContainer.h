#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

class Tween;
class TouchEvent;

// A clipped view onto content that can be larger than the view: the finger drags the
// content (after a least drag distance), a flick throws it on, and with snapping it comes to
// rest on whole pages of the view's size (a flick at the least page-throw velocity or faster
// turns one page; a slower release settles on the nearest page). Distances are in inches
// and speeds in inches per second of the screen (Device::pixelsPerInch). Animations run
// on the tween clock.
//
// Events: "scroll" at every change of the position, and once more when scrolling has
// ended (isScrolling() is false by then), followed by "scrollComplete".
// The content lives in viewport(); the view's size must be set for it to scroll.
class ScrollContainer : public Control {
public:
    enum class ScrollPolicy { Auto, On, Off };
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view SCROLL_COMPLETE = "scrollComplete";

    ScrollContainer();
    ~ScrollContainer() override;

    static std::shared_ptr<ScrollContainer> create() { return std::make_shared<ScrollContainer>(); }

    const std::shared_ptr<LayoutGroup>& viewport() const { return viewport_; }
    void addContent(std::shared_ptr<DisplayObject> child) { viewport_->addChild(std::move(child)); }
    void setLayout(std::shared_ptr<Layout> layout) { viewport_->setLayout(std::move(layout)); }

    // Auto scrolls an axis when the content is larger than the view on it.
    ScrollPolicy horizontalScrollPolicy() const { return axes_[0].policy; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    ScrollPolicy verticalScrollPolicy() const { return axes_[1].policy; }
    void setVerticalScrollPolicy(ScrollPolicy policy);

    float horizontalScrollPosition() const { return axes_[0].position; }
    float verticalScrollPosition() const { return axes_[1].position; }
    float maxHorizontalScrollPosition();
    float maxVerticalScrollPosition();
    // Jump there at once (clamped to the content).
    void setHorizontalScrollPosition(float position);
    void setVerticalScrollPosition(float position);
    // Scrolls to a position; at once when duration is 0 or less.
    void scrollToPosition(float horizontal, float vertical, double duration);

    bool snapToPages() const { return snap_; }
    void setSnapToPages(bool snap) { snap_ = snap; }
    // Pages along the axis that pages (horizontal, unless horizontal scrolling is off).
    int pageCount();
    // The page the view rests on, or is on its way to while animating.
    int currentPage();
    // Scrolls to a page; at once when duration is 0 or less. Asking for the page the view is
    // already dragged to or animating to changes nothing.
    void scrollToPage(int index, double duration);

    float minimumDragDistance() const { return minDragInches_; }
    void setMinimumDragDistance(float inches) { minDragInches_ = inches; }
    float minimumPageThrowVelocity() const { return minPageThrow_; }
    void setMinimumPageThrowVelocity(float inchesPerSecond) { minPageThrow_ = inchesPerSecond; }
    double pageThrowDuration() const { return pageThrowDuration_; }
    void setPageThrowDuration(double seconds) { pageThrowDuration_ = seconds; }
    double throwDuration() const { return throwDuration_; }
    void setThrowDuration(double seconds) { throwDuration_ = seconds; }

    // While dragged, thrown, animated, or held by a finger that stopped an animation.
    bool isScrolling() const;
    // Stops an animation where it is.
    void stopScrolling();

    DisplayObject* hitTest(const Point& localPoint) override;

protected:
    void layoutContent() override;
    bool contentChanged() const override;

private:
    struct Axis {
        ScrollPolicy policy = ScrollPolicy::Auto;
        float position = 0.f;
        float max = 0.f;
        float view = 0.f;
    };
    struct Sample {
        double time;
        Point point;
    };

    void ensureValid();
    bool canScroll(int axis) const;
    int pagingAxis() const;
    int pageIndexAt(int axis, float position) const;
    int pageCountOn(int axis) const;
    void moveTo(float horizontal, float vertical);
    void animateTo(float horizontal, float vertical, double duration);
    void finishScrolling();
    void onTouch(TouchEvent& event);
    void release(const Point& local);
    Point velocity(const Point& local) const;

    std::shared_ptr<LayoutGroup> viewport_;
    Axis axes_[2];
    float contentSize_[2] = {0.f, 0.f};
    bool snap_ = false;
    float minDragInches_ = 0.04f;
    float minPageThrow_ = 5.f;
    double pageThrowDuration_ = 0.5;
    double throwDuration_ = 1.0;

    std::shared_ptr<Tween> animation_;
    float animationTarget_[2] = {0.f, 0.f};

    int touchId_ = -1;
    bool dragging_ = false;
    bool caught_ = false;  // the finger stopped an animation
    bool ignoreTouch_ = false;
    Point startLocal_;
    Point startGlobal_;
    float startPosition_[2] = {0.f, 0.f};
    std::vector<Sample> samples_;
};

}  // namespace platform
