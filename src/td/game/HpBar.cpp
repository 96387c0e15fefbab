/*
 * Builds a health bar from up to three atlas pictures and shows health by narrowing the green one
 * over the red. The width is tracked even without pictures, so getGreenWidth() still answers when
 * the atlas is not loaded.
 */
#include "td/game/HpBar.h"

#include <algorithm>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/mobs/MobUtils.h"

namespace td::game {

namespace {

// A picture of the atlas, or none while the atlas is not loaded (a battle without pictures).
std::shared_ptr<platform::Image> picture(const std::string& atlas, const char* name, float w, float h,
                                         float x, float y) {
    if (!Resources::assets || !Resources::assets->getTextureAtlas(atlas)) return nullptr;
    auto image = Resources::getImage(atlas, name);
    if (!image) return nullptr;
    image->setWidth(w);
    image->setHeight(h);
    image->setPosition(x, y);
    return image;
}

}  // namespace

HpBar::HpBar(std::uint32_t id, double width) : maxWidth_(width), greenWidth_(width) {
    setTouchable(false);
    std::string atlas = mobs::MobUtils::getAtlasName(id);
    auto w = static_cast<float>(maxWidth_);
    // The border reaches one pixel past the 2-pixel-high bars on each side, hence w + 2, 4 and the
    // -1 offsets.
    border_ = picture(atlas, "hpBar/border", w + 2, 4, -1, -1);
    red_ = picture(atlas, "hpBar/red", w, 2, 0, 0);
    green_ = picture(atlas, "hpBar/green", w, 2, 0, 0);
    for (const auto& part : {border_, red_, green_}) {
        if (part) addChild(part);
    }
}

void HpBar::update(double hp, double maxHp) {
    // With a width of 20, 30 of 40 hit points give 15. Health above the maximum is held at full
    // width, and a maximum of 0 or less gives 0 instead of a division by zero.
    greenWidth_ = hp <= 0 || maxHp <= 0 ? 0 : maxWidth_ * std::min(hp, maxHp) / maxHp;
    if (green_) green_->setWidth(static_cast<float>(greenWidth_));
}

void HpBar::destroy() {
    removeChildren();
    border_.reset();
    red_.reset();
    green_.reset();
}

}  // namespace td::game
