#pragma once

#include <memory>
#include <string_view>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Sprite.h"
#include "td/Resources.h"

// What the buttons of the tower ring share: an icon in a frame that lights up while pressed.
namespace td::game::ui::info::panel {

constexpr float SIZE = 52;
constexpr float ICON = 44;

// The icon at 44 by 44 inside the 52 by 52 frame ("buttonBorderOn" while pressed).
// The frame's filled middle lies under the icon.
inline std::shared_ptr<platform::Sprite> skin(std::string_view icon, bool down) {
    auto group = platform::Sprite::create();
    auto frame = platform::NineSliceImage::create(
        Resources::getTexture(Resources::COMMON_UI, down ? "buttonBorderOn" : "buttonBorder"),
        platform::Rect(8, 8, 1, 1));
    frame->setSize(SIZE, SIZE);
    group->addChild(frame);
    auto picture = Resources::getImage(Resources::COMMON_UI, icon);
    picture->setWidth(ICON);
    picture->setHeight(ICON);
    picture->setPosition((SIZE - ICON) / 2, (SIZE - ICON) / 2);
    group->addChild(picture);
    return group;
}

}  // namespace td::game::ui::info::panel
