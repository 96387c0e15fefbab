/*
 * Classifies a screen by its height-to-width ratio and derives the design box's scale, position
 * and hidden margins from the pixel size, both sides of which must be above zero.
 */
#include "ScreenMetrics.h"

#include <cmath>

void ScreenMetrics::fitScreen(int width, int height) {
    const double w = width, h = height;
    const double ratio = h / w;
    if (ratio > 16.0 / 9.0) {
        screenType = SCREEN_TALL;
    } else if (ratio < 4.0 / 3.0) {
        screenType = SCREEN_WIDE;
    } else {
        screenType = SCREEN_NORMAL;
    }
    menuTitleVisible = w / h > 1 / 2.33;
    loaderTitleVisible = w / h <= 1 / 1.05;

    // A 1080 x 1920 screen gives a box of 1440 x 1920 and k 1.875; 180 pixels, or 96 design units,
    // are hidden at each side.
    const double boxHeight = screenType == SCREEN_TALL ? 16.0 / 9.0 * w : h;
    const double boxWidth = boxHeight / DESIGN_HEIGHT * DESIGN_WIDTH;
    const double xPixels = std::trunc((boxWidth - w) / 2);
    const double yPixels = std::trunc((boxHeight - h) / 2);
    k = boxWidth / DESIGN_WIDTH;
    xOffset = static_cast<std::int32_t>(std::trunc(xPixels / k));
    viewport = Viewport{-xPixels, -yPixels, boxWidth, boxHeight};
    screenHeight = static_cast<std::uint32_t>(h / k);
    deltaH = (static_cast<std::int32_t>(DESIGN_HEIGHT) - static_cast<std::int32_t>(screenHeight)) / 2;
}
