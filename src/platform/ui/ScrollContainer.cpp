/*
 * Turns touches, tweens and calls from code into a clamped scroll position, shown by moving the
 * viewport to the negated position under a clip rectangle. Index 0 stands for horizontal and 1 for
 * vertical in the paired arrays. layoutContent() works out the view sizes and limits, so methods
 * that depend on fresh limits validate first. A touch runs from onTouch() through moveTo() while
 * dragging to release(), which picks a target for animateTo(); the tween then drives moveTo() too,
 * and finishScrolling() reports the end.
 */
#include "platform/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/TweenClock.h"
#include "platform/device/Device.h"
#include "platform/display/TouchEvent.h"

namespace platform {

namespace {

// Velocity is taken over the last tenth of a second of the drag.
constexpr double kVelocityWindow = 0.1;

double now() {
    return TweenClock::instance().elapsed();
}

}  // namespace

ScrollContainer::ScrollContainer() : viewport_(LayoutGroup::create()) {
    addChild(viewport_);
    listenForTouches([this](TouchEvent& event) { onTouch(event); });
}

ScrollContainer::~ScrollContainer() {
    // The tween's callbacks hold a raw pointer to this object, so the clock must let go of it
    // first.
    if (animation_) TweenClock::instance().remove(animation_);
}

void ScrollContainer::setHorizontalScrollPolicy(ScrollPolicy policy) {
    axes_[0].policy = policy;
    // The policy decides the axis limit, which is worked out in layoutContent().
    invalidate();
}

void ScrollContainer::setVerticalScrollPolicy(ScrollPolicy policy) {
    axes_[1].policy = policy;
    invalidate();
}

bool ScrollContainer::contentChanged() const {
    // The content's size feeds the scroll limits, so an invalid viewport means this container
    // needs a new layout as well.
    return viewport_->isInvalid();
}

void ScrollContainer::ensureValid() {
    if (isInvalid()) validate();
}

void ScrollContainer::layoutContent() {
    viewport_->setLayoutBox(explicitWidth(), explicitHeight());
    viewport_->validate();
    contentSize_[0] = viewport_->actualWidth();
    contentSize_[1] = viewport_->actualHeight();
    // An axis without an explicit size gets a view as large as its content, which leaves nothing
    // to scroll there.
    const float w = explicitWidth().value_or(contentSize_[0]);
    const float h = explicitHeight().value_or(contentSize_[1]);
    axes_[0].view = w;
    axes_[1].view = h;
    bool clamped = false;
    for (int a = 0; a < 2; ++a) {
        Axis& axis = axes_[a];
        // Content of 500 in a view of 200 gives a limit of 300, so a position of 350 is pulled
        // back to 300. Switching an axis off makes the limit 0 and so returns it to the start.
        axis.max = axis.policy == ScrollPolicy::Off ? 0.f : std::max(0.f, contentSize_[a] - axis.view);
        const float inside = std::clamp(axis.position, 0.f, axis.max);
        clamped = clamped || inside != axis.position;
        axis.position = inside;
    }
    viewport_->setPosition(-axes_[0].position, -axes_[1].position);
    setClipRect(Rect(0.f, 0.f, w, h));
    setActualSize(w, h);
    // Dispatched last, so that listeners find the position, clip and size already updated.
    if (clamped) dispatchEventWith(SCROLL);  // the content shrank under the view
}

float ScrollContainer::maxHorizontalScrollPosition() {
    ensureValid();
    return axes_[0].max;
}

float ScrollContainer::maxVerticalScrollPosition() {
    ensureValid();
    return axes_[1].max;
}

bool ScrollContainer::canScroll(int axis) const {
    const Axis& a = axes_[axis];
    if (a.policy == ScrollPolicy::Off) return false;
    // With On an axis accepts drags even when the content fits; moveTo() still clamps, so the
    // content stays put.
    return a.policy == ScrollPolicy::On || a.max > 0.f;
}

int ScrollContainer::pagingAxis() const {
    return axes_[0].policy == ScrollPolicy::Off ? 1 : 0;
}

int ScrollContainer::pageCountOn(int axis) const {
    const float view = axes_[axis].view;
    if (view <= 0.f) return 1;
    // The slack absorbs rounding: 600.1 over a view of 300 stays 2 pages, while 700 makes 3
    // because a partial page counts.
    return std::max(1, static_cast<int>(std::ceil(contentSize_[axis] / view - 1e-3f)));
}

int ScrollContainer::pageIndexAt(int axis, float position) const {
    const float view = axes_[axis].view;
    if (view <= 0.f) return 0;
    // Rounds to the nearest page: with a view of 300, position 440 is page 1 and 460 is page 2.
    return std::clamp(static_cast<int>(std::lround(position / view)), 0, pageCountOn(axis) - 1);
}

int ScrollContainer::pageCount() {
    ensureValid();
    return pageCountOn(pagingAxis());
}

int ScrollContainer::currentPage() {
    ensureValid();
    const int axis = pagingAxis();
    // The tween object is kept for reuse after it ends, so a set pointer proves nothing; being on
    // the clock does.
    const bool animating = animation_ && TweenClock::instance().contains(animation_);
    return pageIndexAt(axis, animating ? animationTarget_[axis] : axes_[axis].position);
}

bool ScrollContainer::isScrolling() const {
    return dragging_ || caught_ || (animation_ && TweenClock::instance().contains(animation_));
}

void ScrollContainer::stopScrolling() {
    // Reports no end of scrolling by itself; callers that need the closing events call
    // finishScrolling().
    if (animation_) TweenClock::instance().remove(animation_);
}

void ScrollContainer::moveTo(float horizontal, float vertical) {
    horizontal = std::clamp(horizontal, 0.f, axes_[0].max);
    vertical = std::clamp(vertical, 0.f, axes_[1].max);
    // An unchanged position returns early, so dragging against an edge sends no stream of scroll
    // events.
    if (horizontal == axes_[0].position && vertical == axes_[1].position) return;
    axes_[0].position = horizontal;
    axes_[1].position = vertical;
    viewport_->setPosition(-horizontal, -vertical);
    dispatchEventWith(SCROLL);
}

void ScrollContainer::finishScrolling() {
    dispatchEventWith(SCROLL);
    dispatchEventWith(SCROLL_COMPLETE);
}

void ScrollContainer::setHorizontalScrollPosition(float position) {
    scrollToPosition(position, axes_[1].position, 0.0);
}

void ScrollContainer::setVerticalScrollPosition(float position) {
    scrollToPosition(axes_[0].position, position, 0.0);
}

void ScrollContainer::scrollToPosition(float horizontal, float vertical, double duration) {
    ensureValid();
    // Read before the flags are cleared and the tween is removed, or a jump that interrupts a
    // scroll would not report its end.
    const bool wasScrolling = isScrolling();
    // The finger may still be down: its further moves are ignored until it lifts, and touchId_
    // stays taken until then.
    if (dragging_ || caught_) ignoreTouch_ = true;  // code took over from the finger
    dragging_ = caught_ = false;
    if (duration > 0.0) {
        animateTo(horizontal, vertical, duration);
        return;
    }
    stopScrolling();
    moveTo(horizontal, vertical);
    if (wasScrolling) finishScrolling();
}

void ScrollContainer::animateTo(float horizontal, float vertical, double duration) {
    TweenClock& clock = TweenClock::instance();
    stopScrolling();
    animationTarget_[0] = std::clamp(horizontal, 0.f, axes_[0].max);
    animationTarget_[1] = std::clamp(vertical, 0.f, axes_[1].max);
    // With no distance to cover no tween is started, but the closing events are still sent, for
    // example after a drag that ends exactly on its target.
    if (animationTarget_[0] == axes_[0].position && animationTarget_[1] == axes_[1].position) {
        finishScrolling();
        return;
    }
    const float fromH = axes_[0].position, fromV = axes_[1].position;
    const float toH = animationTarget_[0], toV = animationTarget_[1];
    if (!animation_)
        animation_ =
            std::make_shared<Tween>(std::weak_ptr<void>(weak_from_this()), duration, Transition::EaseOut);
    else
        animation_->reset(std::weak_ptr<void>(weak_from_this()), duration, Transition::EaseOut);
    // The tween runs a progress from 0 to 1 and both axes are interpolated from it, so they arrive
    // together: from 0 to 300, a progress of 0.5 gives 150.
    animation_->animate([] { return 0.f; },
                        [this, fromH, fromV, toH, toV](float p) {
                            moveTo(fromH + (toH - fromH) * p, fromV + (toV - fromV) * p);
                        },
                        1.f);
    animation_->setOnComplete([this] { finishScrolling(); });
    clock.add(animation_);
}

void ScrollContainer::scrollToPage(int index, double duration) {
    ensureValid();
    const int axis = pagingAxis();
    index = std::clamp(index, 0, pageCountOn(axis) - 1);
    const bool animating = animation_ && TweenClock::instance().contains(animation_);
    // Compares with the target, not the moving position, so a repeated call does not restart the
    // animation.
    if (animating && pageIndexAt(axis, animationTarget_[axis]) == index) return;
    if (dragging_ && pageIndexAt(axis, axes_[axis].position) == index) return;
    // A last page smaller than the view stops at the content's edge: view 300 and content 500 put
    // page 1 at 200, not 300.
    const float target = std::clamp(index * axes_[axis].view, 0.f, axes_[axis].max);
    // At rest on the target there is nothing to do; a view that is dragged, caught or animating
    // goes on, so that its scrolling gets properly ended.
    if (!animating && !dragging_ && !caught_ && target == axes_[axis].position) return;
    if (axis == 0)
        scrollToPosition(target, axes_[1].position, duration);
    else
        scrollToPosition(axes_[0].position, target, duration);
}

DisplayObject* ScrollContainer::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (isInvalid()) validate();  // touched before its first drawing
    // Content reaches beyond the clipped view, so points outside are rejected before the children
    // are asked.
    if (!Rect(0.f, 0.f, actualWidth(), actualHeight()).contains(localPoint)) return nullptr;
    DisplayObject* hit = Sprite::hitTest(localPoint);
    // Gaps between items hit the container itself, so a drag can start there too.
    return hit ? hit : this;
}

// Averages from the oldest sample inside the window to the release point. Samples are in time
// order, so the first match is the oldest.
Point ScrollContainer::velocity(const Point& local) const {
    const double t = now();
    const Sample* from = nullptr;
    for (const Sample& s : samples_) {
        if (s.time < t - kVelocityWindow - 1e-9) continue;
        // A sample with the current time is passed over, since it would give a time step of 0 to
        // divide by.
        if (s.time < t) {
            from = &s;
            break;
        }
    }
    if (!from) {
        // Nothing inside the window: take the latest sample from an earlier frame.
        for (auto it = samples_.rbegin(); it != samples_.rend(); ++it)
            if (it->time < t) {
                from = &*it;
                break;
            }
    }
    // A fallback sample up to 0.2 seconds old still counts; anything older gives no throw.
    if (!from || t - from->time > 2 * kVelocityWindow)
        return {0.f, 0.f};  // the finger rested before letting go
    // A finger that went from x 200 to 150 in 0.1 seconds has a velocity of -500.
    const float dt = static_cast<float>(t - from->time);
    return {(local.x - from->point.x) / dt, (local.y - from->point.y) / dt};
}

void ScrollContainer::release(const Point& local) {
    const Point v = velocity(local);  // of the finger, in this view's units per second
    const Matrix m = getTransformationMatrix(nullptr);
    // The lengths of the transformed unit axes turn local speeds into screen speeds, also when the
    // view is scaled or rotated.
    const float scale[2] = {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
    const float ppi = Device::instance().pixelsPerInch();
    const float fingerV[2] = {v.x, v.y};
    float target[2] = {axes_[0].position, axes_[1].position};
    for (int a = 0; a < 2; ++a) {
        if (!canScroll(a)) continue;
        const float scrollV = -fingerV[a];  // content runs against the finger
        if (snap_) {
            const float view = axes_[a].view;
            if (view <= 0.f) continue;
            // A speed of 1000 units per second at scale 2 and 400 pixels per inch is 5 inches per
            // second, just enough for the default page throw.
            const float inches = scrollV * scale[a] / ppi;
            const float pages = axes_[a].position / view;
            int page;
            // From 1.3 pages a forward flick goes to page 2, a backward one to page 1, and a slow
            // release to the nearest, page 1. The slack treats 0.99999 as page 1, so a forward
            // flick from there reaches page 2.
            if (inches >= minPageThrow_)
                page = static_cast<int>(std::floor(pages + 1e-4f)) + 1;
            else if (inches <= -minPageThrow_)
                page = static_cast<int>(std::ceil(pages - 1e-4f)) - 1;
            else
                page = static_cast<int>(std::lround(pages));
            page = std::clamp(page, 0, pageCountOn(a) - 1);
            target[a] = page * view;
        } else {
            // An ease-out starts at three times its mean speed: keep the finger's speed.
            target[a] = axes_[a].position + scrollV * static_cast<float>(throwDuration_) / 3.f;
        }
    }
    // Without snapping, 900 units per second over 1 second aims 300 units ahead; animateTo()
    // clamps targets beyond the content.
    animateTo(target[0], target[1], snap_ ? pageThrowDuration_ : throwDuration_);
}

void ScrollContainer::onTouch(TouchEvent& event) {
    // One finger is followed at a time: until it ends, a second one cannot start a drag.
    if (touchId_ < 0) {
        const Touch* began = event.getTouch(this, TouchPhase::Began);
        if (!began) return;
        ensureValid();
        touchId_ = began->id();
        ignoreTouch_ = false;
        dragging_ = false;
        // Must be read before stopScrolling(), which takes the tween off the clock.
        caught_ = animation_ && TweenClock::instance().contains(animation_);
        stopScrolling();
        startLocal_ = began->getLocation(this);
        startGlobal_ = {began->globalX(), began->globalY()};
        startPosition_[0] = axes_[0].position;
        startPosition_[1] = axes_[1].position;
        samples_.clear();
        samples_.push_back({now(), startLocal_});
        return;
    }
    const Touch* touch = findTouch(event, touchId_);
    if (!touch) return;
    // Measured in this container, not in the moving viewport, so the scrolling does not feed back
    // into the finger's position.
    const Point local = touch->getLocation(this);
    if (touch->phase() == TouchPhase::Moved && !ignoreTouch_) {
        if (!dragging_) {
            const float ppi = Device::instance().pixelsPerInch();
            // An axis that cannot scroll adds no distance, so a vertical swipe over a horizontal
            // list starts no drag.
            const float dx = canScroll(0) ? std::abs(touch->globalX() - startGlobal_.x) : 0.f;
            const float dy = canScroll(1) ? std::abs(touch->globalY() - startGlobal_.y) : 0.f;
            // At 400 pixels per inch the default 0.04 inches is a distance of 16.
            if (std::max(dx, dy) / ppi < minDragInches_) return;
            // The drag starts here, so the content does not jump by the threshold.
            dragging_ = true;
            startLocal_ = local;
            startPosition_[0] = axes_[0].position;
            startPosition_[1] = axes_[1].position;
        }
        // The position runs against the finger: from 100, a move from x 200 to 150 gives 150.
        const float h = canScroll(0) ? startPosition_[0] - (local.x - startLocal_.x) : axes_[0].position;
        const float v = canScroll(1) ? startPosition_[1] - (local.y - startLocal_.y) : axes_[1].position;
        moveTo(h, v);
        samples_.push_back({now(), local});
        // Twice the window is the greatest age velocity() accepts, so older samples can go.
        const double cutoff = now() - 2 * kVelocityWindow;
        std::erase_if(samples_, [cutoff](const Sample& s) { return s.time < cutoff; });
    } else if (touch->phase() == TouchPhase::Ended) {
        touchId_ = -1;
        // The flags are copied and then cleared before any event goes out, so listeners see the
        // touch as over.
        const bool wasDragging = dragging_ && !ignoreTouch_;
        const bool wasCaught = caught_;
        dragging_ = caught_ = false;
        if (ignoreTouch_) {
            ignoreTouch_ = false;
            return;
        }
        // A listener may drop the last outside reference to this container; this one holds it
        // until the method is done.
        auto keep = weak_from_this().lock();
        if (wasDragging) {
            release(local);
        } else if (snap_) {
            // A tap can stop an animation between two pages, so the view must settle on the
            // nearest one even without a drag.
            const int axis = pagingAxis();
            const float target = pageIndexAt(axis, axes_[axis].position) * axes_[axis].view;
            if (target != axes_[axis].position)
                animateTo(axis == 0 ? target : axes_[0].position, axis == 1 ? target : axes_[1].position,
                          pageThrowDuration_);
            else if (wasCaught)
                finishScrolling();
        } else if (wasCaught) {
            // The stopped tween will not report its end, so it is reported here.
            finishScrolling();
        }
    }
}

}  // namespace platform
