/*
 * Places four images around a rectangle, each wholly outside it and touching one corner, and lets
 * touches pass through to what lies beneath.
 */
#include "td/game/ui/tutorial/Arrows.h"

#include "platform/display/Image.h"
#include "td/Resources.h"

namespace td::game::ui::tutorial {

Arrows::Arrows(float width, float height) : width_(width), height_(height) {
    setTouchable(false);
    auto downRight = Resources::getImage(Resources::COMMON_UI, "tutorial/downRight");
    // The down arrows end at the top edge and the up arrows start at the bottom edge. In a 110 x
    // 55 frame, downLeft starts at x = 110 and upLeft at (110, 55).
    downRight->setPosition(-downRight->width(), -downRight->height());
    auto downLeft = Resources::getImage(Resources::COMMON_UI, "tutorial/downLeft");
    downLeft->setPosition(width, -downLeft->height());
    auto upRight = Resources::getImage(Resources::COMMON_UI, "tutorial/upRight");
    upRight->setPosition(-upRight->width(), height);
    auto upLeft = Resources::getImage(Resources::COMMON_UI, "tutorial/upLeft");
    upLeft->setPosition(width, height);
    for (const auto& image : {downRight, downLeft, upRight, upLeft}) {
        image->setTouchable(false);
        addChild(image);
    }
}

}  // namespace td::game::ui::tutorial
