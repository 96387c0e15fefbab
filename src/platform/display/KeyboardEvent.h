#pragma once

#include <cstdint>

#include "platform/display/Event.h"

namespace platform {

// "keyDown" / "keyUp" with an SDL key code (SDL_Keycode). The stage broadcasts them; a listener
// that handles the key calls preventDefault() so nothing else acts on it.
class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    KeyboardEvent(std::string_view type, std::int32_t keyCode, bool shift = false, bool ctrl = false,
                  bool alt = false);

    std::int32_t keyCode() const { return keyCode_; }
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }
    bool altKey() const { return alt_; }

    // The system back key: Escape, or the Android back key.
    bool isBackKey() const { return isBackKey(keyCode_); }
    // The system menu key: F1, or the menu key.
    bool isMenuKey() const { return isMenuKey(keyCode_); }
    static bool isBackKey(std::int32_t keyCode);
    static bool isMenuKey(std::int32_t keyCode);

private:
    std::int32_t keyCode_;
    bool shift_, ctrl_, alt_;
};

}  // namespace platform
