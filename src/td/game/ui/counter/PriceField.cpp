/*
 * Lays out a coin and a number on a three-slice plate whose width follows the number. The
 * constructor builds the parts and ends in update, which recomputes the layout from the type and
 * cost and gives the plate its width. A press swaps the plate's picture through setBack, which
 * carries that width over, so no new layout is needed. After destroy, update and setDown do
 * nothing.
 */
#include "td/game/ui/counter/PriceField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/ThreeSliceImage.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutData.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::counter {

using utils::TextUtils;

namespace {

std::string_view backName(std::uint32_t kind, bool down) {
    switch (kind) {
        case PriceField::RIGHT:
            return down ? "buttonPlateOn" : "buttonPlate";
        case PriceField::LEFT:
            return down ? "buttonPlateLeftOn" : "buttonPlateLeft";
        case PriceField::CENTER:
            return down ? "buttonPlateCenterOn" : "buttonPlateCenter";
        default:
            return "buttonPlate";
    }
}

}  // namespace

std::shared_ptr<PriceField> PriceField::create(std::uint32_t textType, std::uint32_t type, std::uint32_t cost,
                                               std::uint32_t backType, bool fixedText) {
    auto field = std::make_shared<PriceField>(textType, type, cost, backType, fixedText);
    platform::AnchorLayoutData a;
    if (backType == RIGHT)
        a.right = -2.f;
    else
        a.left = -2.f;
    a.bottom = -9.f;
    platform::LayoutData::setAnchors(field, a);
    return field;
}

PriceField::PriceField(std::uint32_t textType, std::uint32_t type, std::uint32_t cost, std::uint32_t backType,
                       bool fixedText)
    : fixedText_(fixedText), backType_(backType) {
    setTouchable(false);
    setBack();
    icon_ = Resources::getImage(Resources::COMMON_UI, Resources::silverSmall);
    icon_->setPosition(5, 4);
    addChild(icon_);
    text_ =
        TextUtils::createTextField(textType, 0, 7, TextUtils::WHITE, "", 15, 50, "left", "aldrich", 20, true);
    text_->setWordWrap(false);
    text_->setAutoScale(true);
    addChild(text_);
    update(type, cost);
}

PriceField::~PriceField() = default;

// The new plate takes the old one's width and goes in at index 0, behind the coin and the number.
// On the first call there is no old plate, and the width comes from update.
void PriceField::setBack() {
    const float w = back_ ? back_->width() : 0.f;
    if (back_) back_->removeFromParent();
    back_ = platform::ThreeSliceImage::create(
        Resources::getTexture(Resources::COMMON_UI, backName(backType_, down_)), 8, 1);
    back_->setHeight(HEIGHT);
    if (w > 0) back_->setWidth(w);
    addChildAt(back_, 0);
}

void PriceField::update(std::uint32_t type, std::uint32_t cost) {
    if (!text_) return;
    if (type != type_) {
        if (type == SILVER || type == GOLD) {
            auto texture = Resources::getTexture(
                Resources::COMMON_UI, type == SILVER ? Resources::silverSmall : Resources::goldSmall);
            if (texture) icon_->setTexture(texture);
            icon_->setVisible(true);
        } else if (type == NUMBER) {
            // The hidden coin keeps its texture and is left out of the width below.
            icon_->setVisible(false);
        }
        type_ = type;
    }
    text_->setText(std::to_string(cost));
    if (fixedText_ && cost >= 10 && cost <= 99) {
        text_->setWidth(23);
    } else {
        // The field is widened first so that the number is measured with 50 units of room, not in
        // the width left by the previous number.
        text_->setWidth(50);
        text_->setWidth(std::ceil(text_->textBounds().width));
    }
    const float textW = text_->fieldWidth();
    const float iconW = std::round(icon_->width());
    icon_->setX(5);
    float width = 0;
    if (type_ == NUMBER) {
        text_->setX(5);
        width = 5 + textW + 5;
    } else {
        // Margins of 5 enclose the coin, a gap of 3 and the number: a coin 24 wide and a number 30
        // wide give 5 + 24 + 3 + 30 + 5 = 67.
        text_->setX(5 + iconW + 3);
        width = 5 + iconW + 3 + textW + 5;
    }
    // Centred plates have fixed steps: 58 wide for costs above 99, otherwise at least 52. Spare
    // room is split evenly, so contents of 40 move right by 6 on a plate of 52. Above that, an odd
    // width gains one unit, 53 becoming 54.
    if (backType_ == CENTER) {
        float shift = 0;
        if (cost > 99) {
            shift = std::max(58 - width, 0.f) / 2;
            width = 58;
        } else if (width < 52) {
            shift = (52 - width) / 2;
            width = 52;
        } else if (static_cast<int>(width) % 2 == 1) {
            width += 1;
        }
        icon_->setX(icon_->x() + shift);
        text_->setX(text_->x() + shift);
    }
    back_->setWidth(width);
    plateWidth_ = width;
    setSize(width, HEIGHT);
}

void PriceField::setDown(bool down) {
    if (down == down_ || !text_) return;
    // Set before setBack, which picks the picture by this flag.
    down_ = down;
    setBack();
}

void PriceField::destroy() {
    removeChildren();
    icon_.reset();
    text_.reset();
    back_.reset();
}

}  // namespace td::game::ui::counter
