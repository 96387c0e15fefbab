#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class NineSliceImage;
}

namespace td::game::ui {

// The frame of a dialog: the nine-slice frame "window" over the inner backdrop "windowBack"
// (none for a frame made with `top`), both from the "commonUi" atlas.
class Window : public platform::Sprite {
public:
    Window(std::uint32_t w, std::uint32_t h, bool top = false);
    ~Window() override;

    // The frame w by h; the inner backdrop 25 inside it at the sides and 15 above its bottom.
    void setSize(std::uint32_t w, std::uint32_t h);
    std::uint32_t getWidth() const { return width_; }
    std::uint32_t getHeight() const { return height_; }
    void destroy();

private:
    std::shared_ptr<platform::NineSliceImage> back_;
    std::shared_ptr<platform::NineSliceImage> window_;
    std::uint32_t width_ = 0, height_ = 0;
};

}  // namespace td::game::ui
