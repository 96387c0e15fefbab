/*
 * Gives the ring's buttons their common state: a weakly held tower with the use count it had when
 * set, an icon and an optional price plate. Subclasses set these and ask getTower() at click time,
 * which returns null once the tower is no longer the same use.
 */
#include "td/game/ui/info/RingButton.h"

#include <cmath>

#include "td/game/towers/Tower.h"
#include "td/game/ui/PriceField.h"
#include "td/game/ui/info/PanelButton.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::info {

RingButton::RingButton() = default;
RingButton::~RingButton() = default;

std::shared_ptr<towers::Tower> RingButton::getTower() const {
    auto tower = tower_.lock();
    if (!tower || !tower->isBusy() || tower->getUseCount() != use_) return nullptr;
    return tower;
}

void RingButton::setTower(const std::shared_ptr<towers::Tower>& tower) {
    tower_ = tower;
    use_ = tower ? tower->getUseCount() : 0;
}

void RingButton::setIcon(const std::string& icon) {
    // Skips rebuilding both skins when the icon is unchanged.
    if (icon == icon_) return;
    icon_ = icon;
    setUpSkin(panel::skin(icon, false));
    setDownSkin(panel::skin(icon, true));
}

void RingButton::showPrice(std::uint32_t type, std::uint32_t cost) {
    if (!price_) {
        price_ = std::make_shared<PriceField>(utils::TextUtils::GAME, type, cost, PriceField::CENTER);
        addChild(price_);
    }
    price_->update(type, cost);
    // Hung under the frame, and centred on it.
    price_->placeUnder(panel::SIZE, panel::SIZE);
    // Rounded to whole pixels: a plate 40 wide sits at x = 6, while a wider one than the frame
    // gets a negative x.
    price_->setX(std::round((panel::SIZE - price_->plateWidth()) / 2));
}

void RingButton::scaleSkin() {
    common::ui::Button::scaleSkin();
    if (price_) price_->setDown(state() == State::Down);
}

void RingButton::destroy() {
    common::ui::Button::destroy();
    if (price_) price_->destroy();
    price_.reset();
    tower_.reset();
    removeChildren();
}

}  // namespace td::game::ui::info
