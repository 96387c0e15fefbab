/*
 * Turns the raw touches on a column button into the press, drag and release calls of a subclass.
 * The constructor builds four skins, and showUsable() picks the coloured or the grey pair. After
 * listenToTouches(), touch() filters each event and hands it to onBegan(), onMoved() or onEnded()
 * until stopListeningToTouches(). An empty handleClick() closes the plain click path.
 */
#include "td/game/ui/DragButton.h"

#include <cstddef>

#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "td/game/ui/HudSkin.h"
#include "td/game/ui/PriceField.h"

namespace td::game::ui {

namespace {
// Counts the touches on the object except hovering ones, so a mouse pointer resting over the
// column is not taken for a second finger.
std::size_t touchesOn(const platform::TouchEvent& event, const platform::DisplayObject* object) {
    std::size_t n = 0;
    for (const auto* t : event.getTouches(object))
        if (t->phase() != platform::TouchPhase::Hover) ++n;
    return n;
}
}  // namespace

DragButton::DragButton(const std::string& icon, const std::string& greyIcon) {
    setSound("");
    enabledGroup_ = HudSkin::create(icon, false, AREA_HEIGHT);
    downGroup_ = HudSkin::create(icon, true, AREA_HEIGHT);
    disabledGroup_ = HudSkin::create(greyIcon, false, AREA_HEIGHT);
    disabledDownGroup_ = HudSkin::create(greyIcon, true, AREA_HEIGHT);
    setUpSkin(enabledGroup_);
    setDownSkin(downGroup_);
}

DragButton::~DragButton() = default;

void DragButton::handleClick(platform::Event& /*event*/) {}

std::shared_ptr<platform::DisplayObject> DragButton::skinForState(State state) const {
    if (price_) price_->setDown(state == State::Down);
    return Button::skinForState(state);
}

void DragButton::showUsable(bool usable) {
    setUpSkin(usable ? enabledGroup_ : disabledGroup_);
    setDownSkin(usable ? downGroup_ : disabledDownGroup_);
}

void DragButton::listenToTouches() {
    if (!touching_) {
        touching_ = true;
        // The address of touching_ serves as the listener's key, and stopListeningToTouches()
        // passes the same one to take it off.
        addEventListener(platform::TouchEvent::TOUCH, &touching_,
                         [this](platform::Event& e) { touch(static_cast<platform::TouchEvent&>(e)); });
    }
    active_ = true;
}

void DragButton::stopListeningToTouches() {
    if (touching_) removeEventListener(platform::TouchEvent::TOUCH, &touching_);
    touching_ = false;
    active_ = false;
}

void DragButton::touch(platform::TouchEvent& event) {
    if (!active_) return;
    // A second finger on the button or its column drags nothing.
    if ((parent() && touchesOn(event, parent()) > 1) || touchesOn(event, this) > 1) return;
    // One event leads to at most one call: a press is tried before a release, and a release before
    // a move.
    if (const auto* t = event.getTouch(this, platform::TouchPhase::Began)) {
        onBegan(*t);
    } else if (const auto* ended = event.getTouch(this, platform::TouchPhase::Ended)) {
        onEnded(*ended, event.isCancelled());
    } else if (const auto* moved = event.getTouch(this, platform::TouchPhase::Moved)) {
        onMoved(*moved);
    }
}

}  // namespace td::game::ui
