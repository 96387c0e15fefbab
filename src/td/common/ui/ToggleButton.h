#pragma once

#include <any>
#include <string>

#include "platform/ui/ToggleButton.h"
#include "td/common/ui/ClickFunction.h"

namespace td::common::ui {

// The game's toggle: a tap plays its sound and calls the callback like Button, and the
// change of the selected state that the tap causes reaches handleChange once. A state set
// later by code does not reach it.
class ToggleButton : public platform::ToggleButton {
public:
    ToggleButton();
    ~ToggleButton() override;

    static std::shared_ptr<ToggleButton> create() { return std::make_shared<ToggleButton>(); }

    void setClickFunction(ClickFunction func, std::any arg = {});
    void setClickFunction(std::function<void()> func) { setClickFunction(clickFunction(std::move(func))); }
    // The sound of the next taps ("" for silence).
    void setSound(std::string id) { sound_ = std::move(id); }
    const std::string& getSound() const { return sound_; }

    virtual void destroy();

protected:
    // Arms handleChange, then the tap rule.
    virtual void handleClick(platform::Event& event);
    // The change a tap caused; disarms itself. Overrides call this first.
    virtual void handleChange(platform::Event& event);
    void scaleSkin() override;

    std::string sound_ = "click";
    ClickFunction func_;
    std::any funcArg_;

private:
    char changeKey_ = 0;  // the address keys the armed "change" listener
};

}  // namespace td::common::ui
