#include "td/game/ui/TabButton.h"

#include "platform/display/Image.h"
#include "td/common/ui/ClickSound.h"

namespace td::game::ui {

TabButton::TabButton() {
    draw(OFF);
}

TabButton::~TabButton() = default;

void TabButton::setClickFunction(common::ui::ClickFunction f, std::any arg) {
    func = std::move(f);
    funcArg = std::move(arg);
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
    auto keep = weak_from_this().lock();
    common::ui::ClickSound::play(sound);
    draw(CLICK);
    if (func) {
        common::ui::ClickFunction f = func;
        std::any arg = funcArg;
        f(arg);
    }
}

void TabButton::destroy() {
    HintButton::destroy();
    func = nullptr;
    funcArg.reset();
    onState.reset();
    offState.reset();
}

}  // namespace td::game::ui
