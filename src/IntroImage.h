#pragma once

#include <memory>

#include "platform/display/Sprite.h"

// The intro picture: the centre slice with the strips above and below it for tall screens,
// scaled to the visible area; with the title flag false the title pieces lie over it. It is
// the background of the preloader, the menu and the transition screen, and ignores touches.
class IntroImage : public platform::Sprite {
public:
    struct Placement {
        float scale = 1, x = 0, y = -128;
    };
    // Where the picture goes for a visible height and side offset, in design units.
    static Placement placement(std::uint32_t screenHeight, std::int32_t xOffset);

    explicit IntroImage(bool titleVisible = true);
    ~IntroImage() override;
};
