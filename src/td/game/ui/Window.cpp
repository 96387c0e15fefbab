/*
 * Builds a stretchable dialog frame from one or two nine-slice images and resizes them together,
 * recording the size for the getters.
 */
#include "td/game/ui/Window.h"

#include "platform/display/NineSliceImage.h"
#include "td/Resources.h"

namespace td::game::ui {

Window::Window(std::uint32_t w, std::uint32_t h, bool top) {
    if (!top) {
        back_ = platform::NineSliceImage::create(
            Resources::getTexture(Resources::COMMON_UI, Resources::windowBack), platform::Rect(2, 2, 1, 1));
        back_->setPosition(25, 25);
        addChild(back_);
    }
    window_ = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, Resources::window),
                                               platform::Rect(148, 204, 1, 1));
    addChild(window_);
    setSize(w, h);
}

Window::~Window() = default;

void Window::setSize(std::uint32_t w, std::uint32_t h) {
    width_ = w;
    height_ = h;
    if (window_) window_->setSize(static_cast<float>(w), static_cast<float>(h));
    // The backdrop is 50 narrower and 40 shorter than the frame, so a 600 by 400 window gets 550
    // by 360. The tests keep the unsigned subtraction from wrapping on small windows.
    if (back_)
        back_->setSize(w > 50 ? static_cast<float>(w - 50) : 0.f, h > 40 ? static_cast<float>(h - 40) : 0.f);
}

void Window::destroy() {
    removeChildren();
    back_.reset();
    window_.reset();
}

}  // namespace td::game::ui
