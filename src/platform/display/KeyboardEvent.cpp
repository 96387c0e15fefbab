/*
 * Builds keyboard events, which do not bubble because the base constructor's default is used, and
 * groups the key codes that count as back or menu.
 */
#include "platform/display/KeyboardEvent.h"

#include <SDL_keycode.h>

namespace platform {

KeyboardEvent::KeyboardEvent(std::string_view type, std::int32_t keyCode, bool shift, bool ctrl, bool alt)
    : Event(type), keyCode_(keyCode), shift_(shift), ctrl_(ctrl), alt_(alt) {}

bool KeyboardEvent::isBackKey(std::int32_t keyCode) {
    return keyCode == SDLK_ESCAPE || keyCode == SDLK_AC_BACK;
}

bool KeyboardEvent::isMenuKey(std::int32_t keyCode) {
    return keyCode == SDLK_F1 || keyCode == SDLK_MENU;
}

}  // namespace platform
