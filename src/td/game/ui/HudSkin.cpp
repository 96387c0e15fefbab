/*
 * Builds the sprites that serve as the up and down skins of HUD buttons. Both builders stack a new
 * sprite in the same order: the transparent area if one is asked for, then the frame, then the
 * picture. The pressed state changes just the frame's texture.
 */
#include "td/game/ui/HudSkin.h"

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "td/Resources.h"

namespace td::game::ui {

namespace {
std::shared_ptr<platform::NineSliceImage> frame(bool down, float size) {
    auto texture = Resources::getTexture(Resources::COMMON_UI, down ? "buttonBorderOn" : "buttonBorder");
    // The outer 8 units keep their size and the single unit after them stretches, so one texture
    // serves frames of different sizes.
    auto image = platform::NineSliceImage::create(texture, platform::Rect(8, 8, 1, 1));
    image->setSize(size, size);
    return image;
}

void addArea(platform::Sprite& skin, float w, float h) {
    // A side of zero or less means no area, which is how the default areaHeight of 0 leaves it
    // out.
    if (h <= 0 || w <= 0) return;
    auto area = platform::Quad::create(w, h, 0x000000);
    area->setAlpha(0);
    skin.addChildAt(area, 0);
}
}  // namespace

std::shared_ptr<platform::Sprite> HudSkin::create(std::string_view image, bool down, float areaHeight) {
    auto skin = platform::Sprite::create();
    addArea(*skin, FRAME, areaHeight);
    auto icon = Resources::getImage(Resources::COMMON_UI, image);
    icon->setPosition(4, 4);
    icon->setWidth(ICON);
    icon->setHeight(ICON);
    // The frame's picture is filled: it lies under the icon.
    skin->addChild(frame(down, FRAME));
    skin->addChild(icon);
    return skin;
}

std::shared_ptr<platform::Sprite> HudSkin::createUnscaled(std::string_view image, bool down, float areaWidth,
                                                          float areaHeight) {
    auto skin = platform::Sprite::create();
    addArea(*skin, areaWidth, areaHeight);
    auto icon = Resources::getImage(Resources::COMMON_UI, image);
    icon->setPosition(4, 4);
    // The frame is square and follows the picture's width: a picture 60 wide gets a frame of 68 x
    // 68.
    skin->addChild(frame(down, icon->width() + 8));
    skin->addChild(icon);
    return skin;
}

}  // namespace td::game::ui
