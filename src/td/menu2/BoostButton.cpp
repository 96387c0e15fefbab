/*
 * Builds a boost tile as four ready-made skins, price or tick, each in an up and a pressed form,
 * and shows one pair at a time. The constructor draws them all from the template at the given
 * position and starts with the price pair. init() then asks the profile whether the boost is held
 * and picks the pair. Ownership is read nowhere else, so init() must run again after a purchase
 * for the tick to appear.
 */
#include "td/menu2/BoostButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/BoostUtils.h"
#include "td/parser/BoostTemplate.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

namespace {
constexpr float kFrame = 98.f, kPlateHeight = 23.f;

// A frame or plate stretched in its middle only; its corners fit the height it is drawn at.
std::shared_ptr<platform::NineSliceImage> nine(std::string_view name, float w, float h) {
    // The corner is half the smaller of texture and drawn height, less one, kept within 1 to 12,
    // so two corners never exceed the height. For a plate 23 high with a taller texture:
    // floor(11.5) - 1 = 10, and 3 remain for the middle. Without a texture the sizes fall back to
    // 3, which gives a corner of 1 and a middle of 1.
    auto texture = Resources::getTexture(Resources::COMMON_UI, name);
    const float tw = texture ? texture->width() : 3.f, th = texture ? texture->height() : 3.f;
    const float c = std::max(1.f, std::min(12.f, std::floor(std::min(th, h) / 2.f) - 1.f));
    auto image = platform::NineSliceImage::create(
        texture, platform::Rect(c, c, std::max(1.f, tw - 2 * c), std::max(1.f, th - 2 * c)));
    image->setSize(w, h);
    return image;
}
}  // namespace

BoostButton::BoostButton(std::uint32_t position)
    : template_(parser::ConfigParser::getInstance().getBoost(position)) {
    normal_ = makeSkin(false, false);
    pressed_ = makeSkin(false, true);
    ownedNormal_ = makeSkin(true, false);
    ownedPressed_ = makeSkin(true, true);
    setUpSkin(normal_);
    setDownSkin(pressed_);
}

BoostButton::~BoostButton() = default;

// Children are drawn in the order they are added: picture, frame, plate, then tick or ruby and
// price. Without a template the tile takes id 0 and cost 0.
std::shared_ptr<platform::Sprite> BoostButton::makeSkin(bool owned, bool pressed) const {
    auto skin = platform::Sprite::create();
    const std::uint32_t id = template_ ? template_->getId() : 0;
    if (auto picture = BoostUtils::getImage(id)) {
        picture->setPosition(4, 4);
        picture->setWidth(90);
        picture->setHeight(90);
        skin->addChild(picture);
    }
    skin->addChild(nine(pressed ? "upgradeMediumBorderOn" : "upgradeMediumBorder", kFrame, kFrame));
    const std::string plateName = pressed ? "upgradePriceOn" : "upgradePrice";
    if (owned) {
        auto plate = nine(plateName, 46, kPlateHeight);
        // The plate's right edge stands at 103, 5 past the frame, whatever its width.
        plate->setPosition(kFrame + 5 - 46, 86);
        skin->addChild(plate);
        auto tick = Resources::getImage(Resources::COMMON_UI, Resources::tick);
        skin->addChild(tick);
        tick->setPosition(plate->x() + (46 - tick->width()) / 2.f,
                          plate->y() + (kPlateHeight - tick->height()) / 2.f);
    } else {
        const std::string price = std::to_string(template_ ? template_->getCost() : 0);
        auto text = TextUtils::createTextField(TextUtils::ALL, 0, 0, 0xFFFFFF, price, 16, 0, "left", "jura",
                                               static_cast<int>(kPlateHeight), true);
        // The 22 is 18 on the left for the ruby and 4 on the right. A text 27.3 wide gives a plate
        // of 50 at x = 53, with the text starting at 71.
        const float w = std::ceil(text->textBounds().width) + 22.f;
        auto plate = nine(plateName, w, kPlateHeight);
        plate->setPosition(kFrame + 5 - w, 86);
        skin->addChild(plate);
        auto ruby = Resources::getImage(Resources::COMMON_UI, Resources::rubyBig);
        ruby->setScale(0.3f);
        skin->addChild(ruby);
        ruby->setPosition(plate->x() + 4, plate->y() + std::round((kPlateHeight - ruby->height()) / 2.f));
        text->setPosition(plate->x() + 18, plate->y());
        skin->addChild(text);
    }
    return skin;
}

void BoostButton::init(common::ui::ClickFunction func) {
    // An empty function leaves the earlier callback in place, so init() can also serve just to
    // refresh the look.
    if (func) func_ = std::move(func);
    owned_ = template_ && profile::ProfileHandler::getInstance().hasBoost(template_->getId());
    setUpSkin(owned_ ? ownedNormal_ : normal_);
    setDownSkin(owned_ ? ownedPressed_ : pressed_);
}

// Afterwards the skins are null, so init() must not be called on a destroyed tile.
void BoostButton::destroy() {
    Button::destroy();
    removeChildren();
    template_.reset();
    normal_.reset();
    pressed_.reset();
    ownedNormal_.reset();
    ownedPressed_.reset();
}

}  // namespace td::menu2
