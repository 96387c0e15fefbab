/*
 * Turns touches on the sprite into attaching and detaching one hint child. The constructor
 * subscribes, onTouch() filters an event and passes it on by phase, and the onBegan() and
 * onEnded() hooks lead by default to handleOver() and handleOut(), which subclasses may override
 * too. destroy() takes the listener off and lets go of the hint and the list.
 */
#include "td/game/ui/HintButton.h"

#include "platform/display/TouchEvent.h"
#include "platform/ui/ScrollContainer.h"

namespace td::game::ui {

HintButton::HintButton() {
    subscribe();
}

HintButton::~HintButton() = default;

void HintButton::subscribe() {
    addEventListener(platform::TouchEvent::TOUCH, this,
                     [this](platform::Event& e) { onTouch(static_cast<platform::TouchEvent&>(e)); });
}

void HintButton::unsubscribe() {
    removeEventListener(platform::TouchEvent::TOUCH, this);
}

void HintButton::onTouch(platform::TouchEvent& event) {
    if (auto list = list_.lock(); list && list->isScrolling()) return;
    // Fingers are counted over the whole parent too, so a second finger on a sibling also blocks
    // this button.
    if (parent() && event.getTouches(parent()).size() > 1) return;
    if (event.getTouches(this).size() > 1) return;
    auto keep = weak_from_this().lock();  // a hook may release the button
    if (const platform::Touch* t = event.getTouch(this, platform::TouchPhase::Began))
        onBegan(t);
    else if (const platform::Touch* t2 = event.getTouch(this, platform::TouchPhase::Ended))
        onEnded(t2);
    else if (const platform::Touch* t3 = event.getTouch(this, platform::TouchPhase::Moved))
        onMoved(t3);
}

void HintButton::handleOver(const platform::Touch*) {
    showHint();
}

void HintButton::handleOut(const platform::Touch*) {
    hideHint();
}

void HintButton::showHint() {
    // A hint already on this button stays as it is, so repeated calls do not reattach it.
    if (!hint_ || hint_->parent() == this) return;
    hint_->removeFromParent();
    addChild(hint_);
}

void HintButton::hideHint() {
    if (hint_ && hint_->parent() == this) removeChild(hint_.get());
}

void HintButton::destroy() {
    removeChildren();
    unsubscribe();
    hint_.reset();
    list_.reset();
}

}  // namespace td::game::ui
