/*
 * Runs a two-tap sale on top of the toggle button's selected state, which doubles as the armed
 * flag. updateTower() must be called for each tower the button is shown for: it stores the tower
 * with its use count, disarms the button and refreshes the refund. The click then sells only if
 * the button was armed beforehand and the tower is still the same use.
 */
#include "td/game/ui/info/SellButton.h"

#include <cmath>

#include "td/game/BattleCommands.h"
#include "td/game/towers/Tower.h"
#include "td/game/ui/PriceField.h"
#include "td/game/ui/info/PanelButton.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::info {

SellButton::SellButton() {
    setUpSkin(panel::skin("sellButton", false));
    setDownSkin(panel::skin("sellButton", true));
    // The selected skins are the armed look, asking for the confirming tap.
    setSelectedUpSkin(panel::skin("sellConfirmButton", false));
    setSelectedDownSkin(panel::skin("sellConfirmButton", true));
}

SellButton::~SellButton() = default;

std::shared_ptr<towers::Tower> SellButton::getTower() const {
    auto tower = tower_.lock();
    if (!tower || !tower->isBusy() || tower->getUseCount() != use_) return nullptr;
    return tower;
}

void SellButton::updateTower(const std::shared_ptr<towers::Tower>& tower) {
    tower_ = tower;
    use_ = tower ? tower->getUseCount() : 0;
    // Disarmed even for a null tower, so that arming never carries over from one tower to the
    // next.
    setSelectedSilently(false);
    if (!tower) return;
    const auto& tpl = tower->getTowerTemplate();
    // Without a template the refund is shown as resource type 0.
    const std::uint32_t type = tpl ? tpl->getResIndex() : 0;
    if (!price_) {
        price_ = std::make_shared<PriceField>(utils::TextUtils::GAME, type, tower->getRefund(),
                                              PriceField::CENTER);
        addChild(price_);
    }
    price_->update(type, tower->getRefund());
    // Hung under the frame, and centred on it.
    price_->placeUnder(panel::SIZE, panel::SIZE);
    price_->setX(std::round((panel::SIZE - price_->plateWidth()) / 2));
}

void SellButton::handleClick(platform::Event& event) {
    auto keep = weak_from_this().lock();
    // Before the toggle flips: an unarmed button only arms; an armed one sells.
    const bool armed = isSelected();
    common::ui::ToggleButton::handleClick(event);
    if (!armed) return;
    // Checked again at the second tap, because the tower may have gone since the first.
    if (auto tower = getTower()) BattleCommands::sell(tower);
}

void SellButton::scaleSkin() {
    common::ui::ToggleButton::scaleSkin();
    if (price_) price_->setDown(state() == State::Down);
}

void SellButton::destroy() {
    common::ui::ToggleButton::destroy();
    if (price_) price_->destroy();
    price_.reset();
    tower_.reset();
    removeChildren();
}

}  // namespace td::game::ui::info
