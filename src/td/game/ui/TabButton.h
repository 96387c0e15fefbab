#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/ClickFunction.h"
#include "td/game/ui/HintButton.h"

namespace platform {
class Image;
}

namespace td::game::ui {

// A hint button with looks: ON while pressed, OFF when released, then CLICK once the tap
// has run. A touch that began on it clicks it wherever it ends (unless its list scrolls).
// Subclasses redraw in draw(); since a base constructor cannot reach their override, they
// call draw(OFF) themselves right after their own set-up.
class TabButton : public HintButton {
public:
    static constexpr std::uint32_t ON = 0;
    static constexpr std::uint32_t OFF = 1;
    static constexpr std::uint32_t CLICK = 2;
    static constexpr std::uint32_t UNKNOWN = 99;

    TabButton();
    ~TabButton() override;

    void setClickFunction(common::ui::ClickFunction func, std::any arg = {});
    void setClickFunction(std::function<void()> func) {
        setClickFunction(common::ui::clickFunction(std::move(func)));
    }
    // A tap made by code: sound, CLICK look, callback.
    virtual void click() { handleClick(); }
    virtual bool isEnabled() const { return true; }
    std::uint32_t getLastAction() const { return lastAction_; }

    void handleOut(const platform::Touch* touch) override;
    void destroy() override;

protected:
    virtual void draw(std::uint32_t action) { lastAction_ = action; }
    void handleOver(const platform::Touch* touch) override;
    void onEnded(const platform::Touch* touch) override;
    void handleClick();
    void removeAll() { removeChildren(); }

    std::shared_ptr<platform::Image> onState_;
    std::shared_ptr<platform::Image> offState_;
    std::uint32_t lastAction_ = UNKNOWN;
    std::string sound_ = "click";
    common::ui::ClickFunction func_;
    std::any funcArg_;
};

}  // namespace td::game::ui
