/*
 * Builds three hidden icons once and then only switches their visibility to match a combined aura
 * record. The count of shown icons decides whether the back is empty, which callers can use to
 * attach or detach it. After destroy() the icon slots are null and the count stays at 0.
 */
#include "td/game/towers/AuraBack.h"

#include <string>

#include "platform/display/Image.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/towers/Pictures.h"
#include "td/parser/AuraTemplate.h"

namespace td::game::towers {

AuraBack::AuraBack(std::uint32_t mobId) {
    static const char* const names[] = {"aura/back/armor", "aura/back/damage", "aura/back/speed"};
    const std::string atlas = mobs::MobUtils::getAtlasName(mobId);
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        auto icon = platform::Image::create(Pictures::one(atlas, names[i]));
        icon->setTouchable(false);
        icon->setVisible(false);
        icons_[i] = icon;
    }
    // The cast drops the fraction: a width of 21 gives -10.5 and then -10. This x is not advanced
    // in the loop, so the icons share one spot.
    float x = static_cast<float>(static_cast<int>(-icons_[ARMOR]->width() / 2));
    for (const auto& icon : icons_) {
        icon->setPosition(x, 0);
        addChild(icon);
    }
    setTouchable(false);
}

bool AuraBack::isShown(std::size_t icon) const {
    return icon < icons_.size() && icons_[icon] && icons_[icon]->visible();
}

void AuraBack::init(const parser::AuraTemplate& aura) {
    // Icons left from the previous record are hidden first, and the count restarts with them.
    for (const auto& icon : icons_) {
        if (icon) icon->setVisible(false);
    }
    visCounter_ = 0;
    auto show = [this](std::size_t i) {
        if (!icons_[i]) return;
        icons_[i]->setVisible(true);
        ++visCounter_;
    };
    // A factor of 1 is neutral and gets no icon: armour 1.2 with damage and speed at 1 shows one
    // icon.
    if (aura.getArmor() > 1) show(ARMOR);
    if (aura.getDamage() > 1) show(DAMAGE);
    if (aura.getSpeed() > 1) show(SPEED);
}

void AuraBack::setMod(double mod) {
    // The icons keep their own size; the back as a whole is scaled uniformly.
    if (isEmpty()) return;
    setScale(static_cast<float>(mod));
}

void AuraBack::destroy() {
    removeFromParent();
    removeChildren();
    for (auto& icon : icons_) icon.reset();
    visCounter_ = 0;
}

}  // namespace td::game::towers
