#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform

// The start-up splash: the centre of the built-in intro picture over the design box and,
// on a tall screen, its top and bottom strips above and below it.
class BitmapIntro : public platform::Sprite {
public:
    struct Rectangle {
        double x = 0, y = 0, width = 0, height = 0;
    };

    // `rect` and `scale` place the picture; `bigger16x9` adds the strips; the screen's
    // width and height in pixels place a picture taller than the 1280 design units.
    BitmapIntro(const Rectangle& rect, double scale, bool bigger16x9, bool hd, int screenWidth,
                int screenHeight);
    ~BitmapIntro() override;

    // Takes the slices off and frees their picture.
    void dispose() override;
    int sliceCount() const;

private:
    std::shared_ptr<platform::Texture> picture_;
};
