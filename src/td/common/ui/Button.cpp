/*
 * Turns the platform's TRIGGERED event into the tap sound followed by the stored callback, and
 * places skins whose size differs from the normal one. runClick and centreSkin are static, so the
 * other controls share these two rules without deriving from this class.
 */
#include "td/common/ui/Button.h"

#include <cmath>

#include "td/common/ui/ClickSound.h"

namespace td::common::ui {

Button::Button() {
    addEventListener(platform::Event::TRIGGERED, this, [this](platform::Event& e) { handleClick(e); });
}

Button::~Button() = default;

void Button::setClickFunction(ClickFunction f, std::any arg) {
    func_ = std::move(f);
    funcArg_ = std::move(arg);
}

void Button::runClick(const std::string& sound, const ClickFunction& func, const std::any& arg) {
    ClickSound::play(sound);
    if (func) {
        ClickFunction f = func;  // copies: the callback may replace or release its control
        std::any a = arg;
        f(a);
    }
}

void Button::centreSkin(platform::DisplayObject& skin, float w, float h) {
    skin.setPosition(0.f, 0.f);
    // The difference is rounded before it is halved, so positions fall on whole or half units: a
    // skin 50 wide in a width of 55.4 gets round(5.4) / 2 = 2.5. A skin wider than w gets a
    // negative x.
    if (skin.width() != w) skin.setX(std::round(w - skin.width()) / 2.f);
    if (skin.height() != h) skin.setY(std::round(h - skin.height()) / 2.f);
}

void Button::handleClick(platform::Event&) {
    auto keep = weak_from_this().lock();  // the callback may release the button
    runClick(sound_, func_, funcArg_);
}

void Button::scaleSkin() {
    const auto& current = currentSkin();
    const auto& normal = upSkin();
    if (!current) return;
    if (normal)
        centreSkin(*current, normal->width(), normal->height());
    else
        current->setPosition(0.f, 0.f);
}

void Button::destroy() {
    func_ = nullptr;
    funcArg_.reset();
    removeEventListener(platform::Event::TRIGGERED, this);
}

}  // namespace td::common::ui
