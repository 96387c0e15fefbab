/*
 * Applies Button's tap and centring rules to a check box. A tap arrives as TRIGGERED and ends in
 * runClick, while setInitState changes the state without passing through there.
 */
#include "td/common/ui/CheckBox.h"

#include "td/common/ui/Button.h"

namespace td::common::ui {

CheckBox::CheckBox() {
    addEventListener(platform::Event::TRIGGERED, this, [this](platform::Event& e) { handleClick(e); });
}

CheckBox::~CheckBox() = default;

void CheckBox::setClickFunction(ClickFunction f, std::any arg) {
    func_ = std::move(f);
    funcArg_ = std::move(arg);
}

void CheckBox::handleClick(platform::Event&) {
    // Holds the box until the callback returns, as the callback may drop the last other reference
    // to it.
    auto keep = weak_from_this().lock();
    td::common::ui::Button::runClick(sound_, func_, funcArg_);
}

void CheckBox::setEnabled(bool enabled) {
    platform::CheckBox::setEnabled(enabled);
    // Comes after the base call, so it overrides whatever touch state that call leaves.
    setTouchable(true);
}

void CheckBox::setInitState(bool value) {
    if (isSelected() == value) return;
    setSelectedSilently(value);
    invalidate();
}

void CheckBox::scaleSkin() {
    const auto& current = currentSkin();
    if (!current) return;
    // The box's own size: the one set, else the one its normal skin gives it.
    const auto& normal = upSkin() ? upSkin() : current;
    // Each axis picks its size separately: with a width of 40 set, no height set and a normal skin
    // of 32 by 32, a skin of 30 by 30 lands at (5, 1).
    td::common::ui::Button::centreSkin(*current, explicitWidth().value_or(normal->width()),
                                       explicitHeight().value_or(normal->height()));
}

void CheckBox::destroy() {
    removeChildren();
    func_ = nullptr;
    funcArg_.reset();
    removeEventListener(platform::Event::TRIGGERED, this);
    dispose();
}

}  // namespace td::common::ui
