/*
 * Loads a kind's six effect icons once and then lays out the ones in force as a centred row,
 * hanging only those on the sprite. The widths taken while loading drive the placing, and the
 * remembered set of shown icons lets a repeated update end at once.
 */
#include "td/game/mobs/MobBar.h"

#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/mobs/MobUtils.h"

namespace td::game::mobs {

MobBar::MobBar(std::uint32_t id) {
    setTouchable(false);
    std::string atlas = MobUtils::getAtlasName(id);
    static constexpr const char* kNames[] = {"aura/bar/freeze", "aura/bar/hp",    "aura/bar/poison",
                                             "aura/bar/fire",   "aura/bar/blood", "aura/bar/armor"};
    bool loaded = Resources::assets && Resources::assets->getTextureAtlas(atlas);
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        if (!loaded) continue;
        auto image = Resources::getImage(atlas, kNames[i]);
        if (!image) continue;
        image->setY(0);
        widths_[i] = static_cast<std::int32_t>(image->width());
        icons_[i] = image;
    }
    setVisible(false);
}

void MobBar::update(std::int32_t slowTime, std::int32_t poisonTime, std::int32_t fireTime,
                    std::int32_t woundTime, std::int32_t undressingTime, bool healing) {
    const std::array<bool, 6> shown = {slowTime > 0, healing,       poisonTime > 0,
                                       fireTime > 0, woundTime > 0, undressingTime > 0};
    // placed_ is false until the first layout and again after a width change or destroy, so equal
    // flags alone cannot keep a row that is out of date.
    if (placed_ && shown == shown_) return;
    placed_ = true;
    shown_ = shown;
    visCounter_ = 0;
    for (bool on : shown_) visCounter_ += on ? 1 : 0;
    auto count = static_cast<std::int32_t>(visCounter_);
    // The freeze icon's width sets the start, also when that icon is hidden.
    std::int32_t start = -(widths_[FREEZE] * count + SPACE * (count - 1)) / 2;
    // Slot among the shown icons, not the icon's index. With widths of 10 and three icons shown,
    // start is -15 and they land at -15, -5 and 5.
    std::int32_t i = 0;
    removeChildren();
    for (std::size_t k = 0; k < shown_.size(); ++k) {
        if (!shown_[k]) continue;
        x_[k] = start + (widths_[k] + SPACE) * i;
        if (icons_[k]) {
            icons_[k]->setX(static_cast<float>(x_[k]));
            addChild(icons_[k]);
        }
        ++i;
    }
    setVisible(numChildren() > 0);
}

void MobBar::destroy() {
    removeChildren();
    for (auto& icon : icons_) icon.reset();
    placed_ = false;
}

}  // namespace td::game::mobs
