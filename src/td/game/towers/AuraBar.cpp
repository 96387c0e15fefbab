/*
 * Creates four hidden icons and shows those that a record of factors calls for, in one centred
 * row. Each redraw hides everything, shows icons while counting them, and then places the row,
 * because its start depends on the final count. The choice between battle and menu pictures is
 * made once, in the constructor, and holds for the bar's life.
 */
#include "td/game/towers/AuraBar.h"

#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "td/Resources.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"
#include "td/parser/AuraTemplate.h"

namespace td::game::towers {

AuraBar::AuraBar(std::uint32_t towerId) {
    // The order here and in menuNames must follow the constants DAMAGE, RATE, RANGE and
    // EXTRA_SPEED, since both are read by icon index.
    static const char* const names[] = {"aura/damage", "aura/rate", "aura/range", "aura/extraSpeed"};
    // Outside a battle (the info window over the menu builds towers of its own) the towers'
    // atlases are not loaded: the bar takes the menu's aura icons, drawn at the same size.
    static const std::string_view menuNames[] = {Resources::iconAuraDamage, Resources::iconAuraRate,
                                                 Resources::iconAuraRange, Resources::iconAuraSpeed};
    const std::string atlas = TowerUtils::getAtlasName(towerId);
    const bool inBattle = Resources::assets && Resources::assets->getTextureAtlas(atlas);
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        auto texture = inBattle ? Pictures::one(atlas, names[i])
                                : Resources::getTexture(Resources::COMMON_UI, menuNames[i]);
        // A menu picture 44 wide gets 0.5 * 22 / 44 = 0.25 and is drawn 11 wide, like a battle
        // icon of 22 at half size. A missing or zero-width texture keeps 0.5, which also avoids a
        // division by zero.
        const float scale = inBattle || !texture || texture->width() <= 0
                                ? 0.5F
                                : 0.5F * MENU_ICON_SIZE / static_cast<float>(texture->width());
        auto icon = platform::Image::create(texture);
        icon->setTouchable(false);
        icon->setVisible(false);
        icon->setScaleX(scale);
        icon->setScaleY(scale);
        icon->setPosition(0, 0);
        icons_[i] = icon;
        addChild(icon);
    }
    setTouchable(false);
}

void AuraBar::hideAll() {
    for (const auto& icon : icons_) {
        if (icon) icon->setVisible(false);
    }
    visCounter_ = 0;
}

void AuraBar::show(std::size_t icon) {
    // The index is not range-checked, so callers pass one of the class constants. A null slot is
    // not counted, which keeps the count equal to what is visible.
    if (!icons_[icon]) return;
    icons_[icon]->setVisible(true);
    ++visCounter_;
}

bool AuraBar::isShown(std::size_t icon) const {
    return icon < icons_.size() && icons_[icon] && icons_[icon]->visible();
}

void AuraBar::init(const parser::AuraTemplate& aura, std::uint32_t bonusTime) {
    hideAll();
    if (aura.getDamage() > 1) show(DAMAGE);
    if (aura.getRate() > 1) show(RATE);
    if (aura.getRange() > 1) show(RANGE);
    if (bonusTime > 0) show(EXTRA_SPEED);
    place();
}

void AuraBar::initSupply(const parser::AuraTemplate& aura) {
    hideAll();
    if (aura.getRange() > 1) show(RANGE);
    place();
}

void AuraBar::place() {
    if (!icons_[DAMAGE]) return;
    float w = icons_[DAMAGE]->width();
    // The start assumes that the icons are as wide as the damage icon, even when that one is
    // hidden. With width 11 and three icons, -33 / 2 = -16.5 is cut to -16, and the icons stand at
    // -16, -5 and 6.
    auto start = static_cast<int>(-(w * static_cast<float>(visCounter_)) / 2);
    float x = static_cast<float>(start);
    for (const auto& icon : icons_) {
        // Hidden icons take no room, so the visible ones close up in index order.
        if (!icon || !icon->visible()) continue;
        icon->setPosition(x, 0);
        x += icon->width() + SPACE;
    }
}

void AuraBar::destroy() {
    removeFromParent();
    removeChildren();
    for (auto& icon : icons_) icon.reset();
    visCounter_ = 0;
}

}  // namespace td::game::towers
