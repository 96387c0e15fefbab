#pragma once

#include <any>
#include <string>

#include "platform/ui/Button.h"
#include "td/common/ui/ClickFunction.h"

namespace td::common::ui {

// The game's push button: a tap plays its sound ("click" unless changed; empty for silence)
// and then calls the callback with its argument. Skins are never stretched: a pressed or
// disabled skin of another size than the normal one sits centred on it.
class Button : public platform::Button {
public:
    Button();
    ~Button() override;

    static std::shared_ptr<Button> create() { return std::make_shared<Button>(); }

    // Replaces the callback and its argument (no argument clears an earlier one).
    void setClickFunction(ClickFunction func, std::any arg = {});
    void setClickFunction(std::function<void()> func) { setClickFunction(clickFunction(std::move(func))); }

    const std::string& getSound() const { return sound_; }
    void setSound(std::string id) { sound_ = std::move(id); }

    // Drops the callback and stops listening for taps; the button stays where it is.
    virtual void destroy();

    // Puts a skin at (0, 0), or, on an axis where its size differs from (w, h), at
    // round(w - skin width) / 2 (likewise for y): centred, never stretched.
    static void centreSkin(platform::DisplayObject& skin, float w, float h);
    // The tap rule every control shares: the sound, then the callback with its argument.
    static void runClick(const std::string& sound, const ClickFunction& func, const std::any& arg);

protected:
    // A tap: the sound, then the callback. Subclasses that add to a tap call this first.
    virtual void handleClick(platform::Event& event);
    void scaleSkin() override;

    std::string sound_ = "click";
    ClickFunction func_;
    std::any funcArg_;
};

}  // namespace td::common::ui
