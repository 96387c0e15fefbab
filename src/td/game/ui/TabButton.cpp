/*
 * Changes a button's look with the touch and runs its callback when the touch ends. Pressing draws
 * ON and releasing draws OFF. handleClick() then plays the sound, draws CLICK and calls the stored
 * function last.
 */
#include "td/game/ui/TabButton.h"

#include "platform/display/Image.h"
#include "td/common/ui/ClickSound.h"

namespace td::game::ui {

TabButton::TabButton() {
    draw(OFF);
}

TabButton::~TabButton() = default;

void TabButton::setClickFunction(common::ui::ClickFunction f, std::any arg) {
    func_ = std::move(f);
    funcArg_ = std::move(arg);
}

void TabButton::handleOver(const platform::Touch* touch) {
    draw(ON);
    HintButton::handleOver(touch);
}

void TabButton::handleOut(const platform::Touch* touch) {
    draw(OFF);
    HintButton::handleOut(touch);
}

void TabButton::onEnded(const platform::Touch* touch) {
    HintButton::onEnded(touch);
    handleClick();
}

void TabButton::handleClick() {
    // The callback may drop the last other reference to this button, so one is held until the
    // method ends.
    auto keep = weak_from_this().lock();
    common::ui::ClickSound::play(sound_);
    draw(CLICK);
    if (func_) {
        // Copies, because the callback may replace or clear both members while it runs, through
        // setClickFunction() or destroy().
        common::ui::ClickFunction f = func_;
        std::any arg = funcArg_;
        f(arg);
    }
}

void TabButton::destroy() {
    HintButton::destroy();
    func_ = nullptr;
    funcArg_.reset();
    onState_.reset();
    offState_.reset();
}

}  // namespace td::game::ui
