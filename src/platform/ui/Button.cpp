/*
 * Turns touches into button states, shows the skin for the state and fires the trigger when a
 * press ends over the button. One touch is followed by its id from began to ended, and -1 in
 * touchId_ means that none is. State and skin changes meet in refreshSkin(), which swaps the child
 * and invalidates the control; layoutContent() then settles the size.
 */
#include "platform/ui/Button.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/ScrollContainer.h"

namespace platform {

Button::Button() {
    listenForTouches([this](TouchEvent& event) { onTouch(event); });
}

Button::~Button() = default;

void Button::setUpSkin(std::shared_ptr<DisplayObject> skin) {
    skins_[0] = std::move(skin);
    refreshSkin();
}
void Button::setDownSkin(std::shared_ptr<DisplayObject> skin) {
    skins_[1] = std::move(skin);
    refreshSkin();
}
void Button::setHoverSkin(std::shared_ptr<DisplayObject> skin) {
    skins_[2] = std::move(skin);
    refreshSkin();
}
void Button::setDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    skins_[3] = std::move(skin);
    refreshSkin();
}

void Button::setEnabled(bool enabled) {
    // Must come first: setState() reads isEnabled() and would otherwise keep the old state.
    Control::setEnabled(enabled);
    setTouchable(enabled);
    touchId_ = -1;
    setState(enabled ? State::Up : State::Disabled);
}

std::shared_ptr<DisplayObject> Button::skinForState(State state) const {
    // The state's number is the index, so State must keep the order of the setters: up, down,
    // hover, disabled. A state without its own skin shows the up skin.
    const auto& own = skins_[static_cast<int>(state)];
    return own ? own : skins_[0];
}

void Button::setState(State state) {
    if (!isEnabled()) state = State::Disabled;
    if (state_ == state) return;
    state_ = state;
    refreshSkin();
}

void Button::refreshSkin() {
    std::shared_ptr<DisplayObject> skin = skinForState(state_);
    if (skin != current_) {
        // The parent check leaves a skin alone that has since been moved to another container.
        if (current_ && current_->parent() == this) removeChild(current_.get());
        current_ = std::move(skin);
        // Index 0 keeps the skin beneath the button's other children.
        if (current_) addChildAt(current_, 0);
    }
    invalidate();
    scaleSkin();
}

void Button::scaleSkin() {
    if (!current_) return;
    // A dimension that was not set explicitly is left to the skin.
    if (explicitWidth()) current_->setWidth(*explicitWidth());
    if (explicitHeight()) current_->setHeight(*explicitHeight());
    current_->setPosition(0.f, 0.f);
}

void Button::layoutContent() {
    scaleSkin();
    // The up skin gives the size, so that other skins do not make the button jump.
    const std::shared_ptr<DisplayObject>& measureSkin = skins_[0] ? skins_[0] : current_;
    float w = 0.f, h = 0.f;
    if (measureSkin) {
        w = measureSkin->width();
        h = measureSkin->height();
    }
    setActualSize(explicitWidth().value_or(w), explicitHeight().value_or(h));
}

DisplayObject* Button::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (isInvalid()) validate();  // touched before its first drawing
    // Touches belong to the button itself, not to a skin that a state change swaps away.
    if (Sprite::hitTest(localPoint) || Rect(0.f, 0.f, actualWidth(), actualHeight()).contains(localPoint))
        return this;
    return nullptr;
}

bool Button::isOver(const Touch& touch) {
    const Point global(touch.globalX(), touch.globalY());
    // Asking the whole stage means that an object covering the button makes this false. Off the
    // stage, only the button's own area counts.
    if (Stage* s = stage()) {
        DisplayObject* hit = s->hitTest(s->globalToLocal(global));
        return hit && isAncestorOf(hit);
    }
    return hitTest(globalToLocal(global)) != nullptr;
}

bool Button::insideScrollingView() const {
    for (const DisplayObject* p = parent(); p; p = p->parent())
        if (auto* view = dynamic_cast<const ScrollContainer*>(p); view && view->isScrolling()) return true;
    return false;
}

void Button::trigger() {
    dispatchEventWith(Event::TRIGGERED);
    if (onTriggered_) {
        auto fn = onTriggered_;  // the callback may replace itself
        fn();
    }
}

void Button::onTouch(TouchEvent& event) {
    if (!isEnabled()) return;
    if (touchId_ >= 0) {
        const Touch* touch = findTouch(event, touchId_);
        if (!touch) return;
        if (touch->phase() == TouchPhase::Moved) {
            if (insideScrollingView()) {
                // Later events of this finger skip the tracking branch, so its release cannot
                // trigger.
                touchId_ = -1;  // the finger scrolls a list: this is no tap
                setState(State::Up);
            } else {
                setState(isOver(*touch) ? State::Down : State::Up);
            }
        } else if (touch->phase() == TouchPhase::Ended) {
            touchId_ = -1;
            // Tested before setState(), which may swap the skin that the hit test looks at.
            const bool over = isOver(*touch);
            // A mouse still rests on the button after release, while a lifted finger leaves
            // nothing hovering.
            setState(over && touch->id() == Touch::MOUSE_ID ? State::Hover : State::Up);
            if (over && !insideScrollingView()) {
                // Listeners may release the button; keep it alive to the end of this call.
                auto keep = weak_from_this().lock();
                trigger();
            }
        }
        return;
    }
    if (const Touch* began = event.getTouch(this, TouchPhase::Began)) {
        touchId_ = began->id();
        setState(State::Down);
        return;
    }
    // With no press followed, a touch event without a hover on this button returns it to up.
    setState(event.getTouch(this, TouchPhase::Hover) ? State::Hover : State::Up);
}

}  // namespace platform
