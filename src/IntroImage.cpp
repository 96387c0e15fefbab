/*
 * Stacks the intro slices from top to bottom, then scales and shifts the whole picture to cover
 * the visible area. placement() works out that fit from its arguments alone, and the constructor
 * feeds it the current screen values from Main.
 */
#include "IntroImage.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Main.h"
#include "platform/display/Image.h"
#include "td/Resources.h"

namespace {
constexpr const char* INTRO = "intro";
}

IntroImage::Placement IntroImage::placement(std::uint32_t screenHeight, std::int32_t xOffset) {
    Placement p;
    constexpr float width = ScreenMetrics::DESIGN_WIDTH;
    if (screenHeight > ScreenMetrics::MAX_HEIGHT) {
        p.scale = static_cast<float>(screenHeight) / static_cast<float>(ScreenMetrics::MAX_HEIGHT);
        p.x = -(width * p.scale - width) / 2.f;
        // The centre slice's top lies 128 scaled units down the picture, so this y scales the
        // design box about its own middle: the growth spreads evenly above and below, as x does to
        // the sides.
        p.y = -128.f * p.scale + (1.f - p.scale) * (ScreenMetrics::DESIGN_HEIGHT / 2.f);
        return p;
    }
    if (xOffset < 0) {
        // Widens the picture by the offset on both sides: an offset of -64 adds 128 units to the
        // width and starts it at x = -64. An offset of zero or more keeps scale 1 and x 0.
        p.scale = (width + 2.f * static_cast<float>(std::abs(xOffset))) / width;
        p.x = static_cast<float>(xOffset);
    }
    p.y = -128.f * p.scale;
    return p;
}

IntroImage::IntroImage(bool titleVisible) {
    setTouchable(false);
    auto top = td::Resources::getImage(INTRO, "top");
    auto center = td::Resources::getImage(INTRO, "center");
    auto bottom = td::Resources::getImage(INTRO, "bottom");
    auto line = td::Resources::getImage(INTRO, "bottomLine");
    center->setY(top->height());
    bottom->setY(top->height() + center->height());
    // Overlaps the bottom strip by one unit, so no gap shows between them.
    line->setY(bottom->y() + bottom->height() - 1);
    for (const auto& part : {top, center, bottom, line}) addChild(part);
    const Placement p = placement(Main::SCREEN_HEIGHT, Main::SCREEN_X_OFFSET);
    setScale(p.scale);
    setPosition(p.x, p.y);
    if (!titleVisible) {
        // The first two pieces turned a quarter turn clockwise about their positions; with the
        // third they form one line. The second starts 2 units past the first's width as turned,
        // measured once the first lies in this picture.
        auto first = td::Resources::getImage(INTRO, "titleFirst");
        auto second = td::Resources::getImage(INTRO, "titleSecond");
        auto third = td::Resources::getImage(INTRO, "titleThird");
        const float quarter = static_cast<float>(std::numbers::pi / 2);
        for (const auto& piece : {first, second, third}) addChild(piece);
        first->setPosition(368, 218);
        first->setRotation(quarter);
        // Must come after the first piece is added and turned, because width() then gives its
        // extent as it lies in the picture.
        second->setPosition(first->x() + first->width() + 2, 218);
        second->setRotation(quarter);
        third->setPosition(621, 218);
    }
}

IntroImage::~IntroImage() = default;
