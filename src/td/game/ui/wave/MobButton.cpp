/*
 * A button showing an enemy icon with a count below it, which hands its enemy id to one opener
 * shared by all such buttons. The owner sets the count through init and the opener through
 * setInfoOpener; with no opener set, a tap does only what Button does.
 */
#include "td/game/ui/wave/MobButton.h"

#include "td/game/ui/HudSkin.h"
#include "td/game/ui/PriceField.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::wave {

// Id 5 gives "m" and id 25 gives "s" with the number 5, both through leadingZero; 0, 14 to 20 and
// anything above 30 fall back to "m01".
std::string MobButton::iconOf(std::uint32_t id) {
    if (id >= 1 && id <= 13) return "m" + utils::TextUtils::leadingZero(id);
    if (id >= 21 && id <= 30) return "s" + utils::TextUtils::leadingZero(id - 20);
    return "m01";
}

MobButton::InfoOpener& MobButton::opener() {
    static InfoOpener o;
    return o;
}

void MobButton::setInfoOpener(InfoOpener o) {
    opener() = std::move(o);
    // Registers a function that empties the shared opener, so the stored closure and what it
    // captured can be released.
    utils::Singletons::enrol(+[] { opener() = nullptr; });
}

MobButton::MobButton(std::uint32_t id) : id_(id) {
    setUpSkin(HudSkin::createUnscaled(iconOf(id), false, AREA, AREA + 9));
    setDownSkin(HudSkin::createUnscaled(iconOf(id), true, AREA, AREA + 9));
    price_ = std::make_shared<PriceField>(utils::TextUtils::GAME, PriceField::NUMBER, 0, PriceField::RIGHT);
    price_->placeUnder(AREA, AREA);
    addChild(price_);
}

MobButton::~MobButton() = default;

void MobButton::init(std::uint32_t count) {
    count_ = count;
    if (!price_) return;
    price_->update(PriceField::NUMBER, count);
    // Placed again after the update, as a new number can take a different width.
    price_->placeUnder(AREA, AREA);
}

std::shared_ptr<platform::DisplayObject> MobButton::skinForState(State state) const {
    // The skin lookup also carries the pressed state to the price, so that icon and number change
    // together.
    if (price_) price_->setDown(state == State::Down);
    return Button::skinForState(state);
}

void MobButton::handleClick(platform::Event& event) {
    Button::handleClick(event);
    if (opener()) opener()(id_);
}

void MobButton::destroy() {
    Button::destroy();
    if (price_) price_->destroy();
    price_.reset();
}

}  // namespace td::game::ui::wave
