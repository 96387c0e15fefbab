/*
 * Runs the shared tap rule and, around it, a CHANGE listener that lives for one change:
 * handleClick arms it and handleChange removes it.
 */
#include "td/common/ui/ToggleButton.h"

#include "td/common/ui/Button.h"

namespace td::common::ui {

ToggleButton::ToggleButton() {
    addEventListener(platform::Event::TRIGGERED, this, [this](platform::Event& e) { handleClick(e); });
}

ToggleButton::~ToggleButton() = default;

void ToggleButton::setClickFunction(ClickFunction f, std::any arg) {
    func_ = std::move(f);
    funcArg_ = std::move(arg);
}

void ToggleButton::handleClick(platform::Event&) {
    auto keep = weak_from_this().lock();
    // Armed before runClick, so a change raised inside the callback is caught too. The key is the
    // address of changeKey_, which keeps this listener apart from those registered under this.
    addEventListener(platform::Event::CHANGE, &changeKey_, [this](platform::Event& e) { handleChange(e); });
    td::common::ui::Button::runClick(sound_, func_, funcArg_);
}

void ToggleButton::handleChange(platform::Event&) {
    removeEventListener(platform::Event::CHANGE, &changeKey_);
}

void ToggleButton::scaleSkin() {
    const auto& current = currentSkin();
    if (!current) return;
    if (const auto& normal = upSkin())
        td::common::ui::Button::centreSkin(*current, normal->width(), normal->height());
    else
        current->setPosition(0.f, 0.f);
}

void ToggleButton::destroy() {
    func_ = nullptr;
    funcArg_.reset();
    removeEventListener(platform::Event::TRIGGERED, this);
    // A tap whose change has not come yet leaves this listener armed, so it is removed here as
    // well.
    removeEventListener(platform::Event::CHANGE, &changeKey_);
}

}  // namespace td::common::ui
