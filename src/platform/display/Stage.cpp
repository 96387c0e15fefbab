/*
 * Feeds mouse, finger, wheel and key input to the display tree and drives the tree's clock.
 * Pointer input is queued as it arrives; processTouches later cuts the queue into batches, and
 * processBatch updates the live touches, finds targets by hit test and sends one TouchEvent along
 * the parents of those targets. Live touches persist between batches, so a Moved or Ended acts on
 * the target found when its touch began. Keys skip the queue and are broadcast at once. The shift
 * and ctrl state taken from them goes into later touch events.
 */
#include "platform/display/Stage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/TouchEvent.h"

namespace platform {

namespace {
constexpr double MULTI_TAP_TIME = 0.3;  // seconds
// In stage units and tested per axis, so the area around the last tap is a square, not a circle.
constexpr float MULTI_TAP_DISTANCE = 25.0f;

// The target comes first, then each ancestor up to the root. The pointers are raw, so the caller
// must hold the target while it uses them.
std::vector<EventDispatcher*> chainOf(DisplayObject* target) {
    std::vector<EventDispatcher*> chain;
    for (DisplayObject* o = target; o; o = o->parent()) chain.push_back(o);
    return chain;
}
}  // namespace

Stage::Stage(int width, int height) : width_(width), height_(height) {}
Stage::~Stage() = default;

void Stage::setStageSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    dispatchEventWith(Event::RESIZE);
}

void Stage::advanceFrame(double passedSeconds) {
    // The clock moves first, because touches take their timestamps and the multi-tap test from it.
    elapsed_ += passedSeconds;
    processTouches();
    Event frame(Event::ENTER_FRAME, false, passedSeconds);
    broadcastEvent(frame);
}

void Stage::enqueueTouch(int id, TouchPhase phase, float x, float y) {
    queue_.push_back({id, phase, x, y});
}

void Stage::enqueuePinch(float x, float y, float factor) {
    // Written as a negation so that NaN is turned away too. A factor of 1 would move nothing.
    if (mouseDown_ || !(factor > 0) || factor == 1.f) return;
    // Not while anything is pressed: a drag under way keeps its single touch.
    for (const Touch& t : touches_)
        if (t.phase() != TouchPhase::Hover) return;
    // With factor 1.1 the touches begin 100 either side of x and move to 110, so their distance
    // grows from 200 to 220.
    const float d = PINCH_SPREAD, e = PINCH_SPREAD * factor;
    // Both beginnings are pinned to (x, y), so they find the same target even when the spread
    // points lie over other objects. Alternating the ids lets processTouches send the two
    // beginnings together, then the two moves, then the two ends.
    queue_.push_back({PINCH_FIRST_ID, TouchPhase::Began, x - d, y, true, x, y});
    queue_.push_back({PINCH_SECOND_ID, TouchPhase::Began, x + d, y, true, x, y});
    queue_.push_back({PINCH_FIRST_ID, TouchPhase::Moved, x - e, y});
    queue_.push_back({PINCH_SECOND_ID, TouchPhase::Moved, x + e, y});
    queue_.push_back({PINCH_FIRST_ID, TouchPhase::Ended, x - e, y});
    queue_.push_back({PINCH_SECOND_ID, TouchPhase::Ended, x + e, y});
}

void Stage::processTouches() {
    while (!queue_.empty()) {
        // One batch holds each touch at most once; a touch that changed twice goes out twice.
        std::vector<Pending> batch;
        std::unordered_set<int> ids;
        std::size_t n = 0;
        for (; n < queue_.size(); ++n) {
            // A repeated id closes the batch and stays queued for the next round, so a press and
            // release within one frame are both seen.
            if (!ids.insert(queue_[n].id).second) break;
            batch.push_back(queue_[n]);
        }
        // Taken off the queue before listeners run, since they may queue more touches or clear the
        // queue through cancelTouches.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        processBatch(batch);
    }
}

Touch* Stage::findTouch(int id) {
    for (Touch& t : touches_)
        if (t.id() == id) return &t;
    return nullptr;
}

void Stage::processBatch(const std::vector<Pending>& batch) {
    // Pressed touches that this batch does not mention are reported as Stationary.
    for (Touch& t : touches_)
        if (t.phase() != TouchPhase::Hover) t.setPhase(TouchPhase::Stationary);

    // Objects a hovering pointer leaves are told too, with the touch no longer on them.
    std::vector<std::weak_ptr<DisplayObject>> leftBehind;
    bool changed = false;
    for (const Pending& p : batch) {
        Touch* t = findTouch(p.id);
        if (!t) {
            if (p.phase != TouchPhase::Began && p.phase != TouchPhase::Hover)
                continue;  // nothing to move or end
            // Growing the vector may move the touches, so no Touch pointer may be kept from one
            // pass of this loop to the next.
            touches_.emplace_back(p.id, p.phase, p.x, p.y);
            t = &touches_.back();
        } else {
            if (t->phase() == TouchPhase::Hover && p.phase != TouchPhase::Hover &&
                p.phase != TouchPhase::Began)
                continue;  // a hovering pointer can only keep hovering or press
            t->setPosition(p.x, p.y);
            t->setPhase(p.phase);
        }
        changed = true;
        t->setTimestamp(elapsed_);
        // Moved and Ended do not search again, so a drag stays with the object it began on.
        if (p.phase == TouchPhase::Began || p.phase == TouchPhase::Hover) {
            auto before = t->target();
            DisplayObject* hit = hitTest(globalToLocal(p.pinned ? Point{p.hitX, p.hitY} : Point{p.x, p.y}));
            std::shared_ptr<DisplayObject> target = hit ? hit->self() : nullptr;
            if (p.phase == TouchPhase::Hover && before && before != target) leftBehind.push_back(before);
            t->setTarget(target);
        }
        // Pinned touches come from the wheel and must not count as taps or disturb the tap count.
        if (p.phase == TouchPhase::Began && !p.pinned) {
            bool near = std::abs(p.x - lastTap_.x) <= MULTI_TAP_DISTANCE &&
                        std::abs(p.y - lastTap_.y) <= MULTI_TAP_DISTANCE;
            // Time is measured from the previous tap, not the first: nearby taps at 1.0, 1.2 and
            // 1.4 seconds count 1, 2 and 3, and one at 2.0 starts again at 1. A negative time
            // means no tap yet.
            if (lastTap_.time >= 0 && elapsed_ - lastTap_.time <= MULTI_TAP_TIME && near)
                ++lastTap_.count;
            else
                lastTap_.count = 1;
            lastTap_ = {p.x, p.y, elapsed_, lastTap_.count};
            t->setTapCount(lastTap_.count);
        }
    }
    if (!changed) return;

    TouchEvent event(touches_, shift_, ctrl_);
    // Each object gets the event once, however many touches lead to it. For two fingers on
    // siblings A and B, the first chain covers A and all its ancestors, and the second holds only
    // B.
    std::unordered_set<EventDispatcher*> reached;
    auto send = [&](const std::shared_ptr<DisplayObject>& target) {
        if (!target) return;
        std::vector<EventDispatcher*> chain;
        for (EventDispatcher* d : chainOf(target.get()))
            if (reached.insert(d).second) chain.push_back(d);
        if (!chain.empty()) dispatchAlong(event, target.get(), chain);
    };
    // Gathered before anything is sent, so the targets stay alive while listeners run.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    for (const Touch& t : event.touches()) targets.push_back(t.target());
    for (auto& target : targets) send(target);
    for (auto& w : leftBehind) send(w.lock());

    // Ended touches go only after dispatch, so that listeners can still see them in the event.
    std::erase_if(touches_, [](const Touch& t) { return t.phase() == TouchPhase::Ended; });
}

// Queued input is dropped unsent. Hovering touches stay as they are, and the rest get a final
// event marked as cancelled.
void Stage::cancelTouches() {
    queue_.clear();
    bool any = false;
    for (Touch& t : touches_) {
        if (t.phase() == TouchPhase::Hover) continue;
        t.setPhase(TouchPhase::Ended);
        any = true;
    }
    if (any) {
        TouchEvent event(touches_, shift_, ctrl_);
        event.setCancelled(true);
        std::unordered_set<EventDispatcher*> reached;
        std::vector<std::shared_ptr<DisplayObject>> targets;
        for (const Touch& t : event.touches())
            if (t.phase() == TouchPhase::Ended) targets.push_back(t.target());
        for (auto& target : targets) {
            if (!target) continue;
            std::vector<EventDispatcher*> chain;
            for (EventDispatcher* d : chainOf(target.get()))
                if (reached.insert(d).second) chain.push_back(d);
            if (!chain.empty()) dispatchAlong(event, target.get(), chain);
        }
    }
    std::erase_if(touches_, [](const Touch& t) { return t.phase() == TouchPhase::Ended; });
    // With these cleared, the late release of a button or finger still held is ignored instead of
    // ending a touch that no longer exists.
    mouseDown_ = false;
    fingers_.clear();
}

bool Stage::dispatchKey(std::string_view type, std::int32_t keyCode, bool shift, bool ctrl, bool alt) {
    KeyboardEvent event(type, keyCode, shift, ctrl, alt);
    broadcastEvent(event);
    return event.isDefaultPrevented();
}

// Gives each pressed finger a small positive id, apart from the mouse's 0 and the negative pinch
// ids. Without `create`, an unknown finger gives -1.
int Stage::fingerId(std::int64_t sdlFingerId, bool create) {
    for (auto& [sdlId, id] : fingers_)
        if (sdlId == sdlFingerId) return id;
    if (!create) return -1;
    int id = nextFinger_++;
    if (nextFinger_ > 1'000'000) nextFinger_ = 1;
    fingers_.emplace_back(sdlFingerId, id);
    return id;
}

bool Stage::handleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports fingers as a made-up mouse. The finger events below already cover
            // those, so taking both would double each touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = true;
            enqueueTouch(Touch::MOUSE_ID, TouchPhase::Began, e.button.x * inputScaleX_,
                         e.button.y * inputScaleY_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (!mouseDown_) return true;
            mouseDown_ = false;
            enqueueTouch(Touch::MOUSE_ID, TouchPhase::Ended, e.button.x * inputScaleX_,
                         e.button.y * inputScaleY_);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            enqueueTouch(Touch::MOUSE_ID, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover,
                         e.motion.x * inputScaleX_, e.motion.y * inputScaleY_);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float steps = e.wheel.preciseY;
            // Undoes the system's reversed scrolling, so the sign means the same on every setup.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps == 0.f) return true;
            // Limits one event to a factor between about 0.62 (1.1 to the power -5) and 1.61 (to
            // the power 5).
            steps = std::clamp(steps, -5.f, 5.f);
            enqueuePinch(static_cast<float>(e.wheel.mouseX) * inputScaleX_,
                         static_cast<float>(e.wheel.mouseY) * inputScaleY_, std::pow(1.1f, steps));
            return true;
        }
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, so they scale by the stage
            // size and not by the input scale: 0.5 on a stage 800 wide is 400.
            enqueueTouch(fingerId(e.tfinger.fingerId, true), TouchPhase::Began, e.tfinger.x * width_,
                         e.tfinger.y * height_);
            return true;
        case SDL_FINGERMOTION: {
            int id = fingerId(e.tfinger.fingerId, false);
            if (id >= 0) enqueueTouch(id, TouchPhase::Moved, e.tfinger.x * width_, e.tfinger.y * height_);
            return true;
        }
        case SDL_FINGERUP: {
            int id = fingerId(e.tfinger.fingerId, false);
            if (id >= 0) {
                enqueueTouch(id, TouchPhase::Ended, e.tfinger.x * width_, e.tfinger.y * height_);
                // The next press gets a new id, so it cannot be confused with this touch, whose
                // end may still be queued.
                std::erase_if(fingers_, [&](const auto& f) { return f.second == id; });
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            SDL_Keymod mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
            shift_ = (mod & KMOD_SHIFT) != 0;
            ctrl_ = (mod & KMOD_CTRL) != 0;
            dispatchKey(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                        e.key.keysym.sym, shift_, ctrl_, (mod & KMOD_ALT) != 0);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                // The pointer left the window: whatever it hovered is no longer under it.
                Touch* hover = findTouch(Touch::MOUSE_ID);
                // A pressed mouse keeps its touch when it leaves the window, so a drag can go on
                // outside.
                if (hover && hover->phase() == TouchPhase::Hover) {
                    auto old = hover->target();
                    std::erase_if(touches_, [](const Touch& t) { return t.id() == Touch::MOUSE_ID; });
                    if (old) {
                        // The mouse touch is already erased here, so the old target receives an
                        // event in which that touch is missing.
                        TouchEvent event(touches_, shift_, ctrl_);
                        dispatchAlong(event, old.get(), chainOf(old.get()));
                    }
                }
                return true;
            }
            return false;
        default:
            return false;
    }
}

// A point outside the stage's own clip rectangle also gives the stage, since Sprite::hitTest
// returns null there.
DisplayObject* Stage::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = Sprite::hitTest(localPoint)) return hit;
    return this;
}

}  // namespace platform
