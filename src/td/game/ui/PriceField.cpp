/*
 * Lays out a price plate by measuring its number and sizing the background around it. The
 * constructor creates the three layers and lets update() do the first layout. update() stores the
 * resulting width in plateWidth_, which setDown() needs to rebuild the background and placeUnder()
 * needs to align the right edge.
 */
#include "td/game/ui/PriceField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

namespace {
constexpr float kPlateHeight = 20.f;
// The plate's height: its number and a unit of border above and below.
constexpr float kBackHeight = kPlateHeight + 2.f;

std::string_view backName(std::uint32_t kind, bool down) {
    switch (kind) {
        case PriceField::RIGHT:
            return down ? "buttonPlateOn" : "buttonPlate";
        case PriceField::LEFT:
            return down ? "buttonPlateLeftOn" : "buttonPlateLeft";
        case PriceField::CENTER:
            return down ? "buttonPlateCenterOn" : "buttonPlateCenter";
        default:
            // A kind outside the three gets the RIGHT plate's normal picture, pressed or not.
            return "buttonPlate";
    }
}

float widthOf(platform::TextField& field) {
    return std::ceil(field.textBounds().width);
}
}  // namespace

PriceField::PriceField(std::uint32_t textType, std::uint32_t type, std::uint32_t cost, std::uint32_t backType,
                       bool fixedText)
    : fixedText_(fixedText), backType_(backType) {
    setTouchable(false);
    back_ = makeBack(false);
    icon_ = Resources::getImage(Resources::COMMON_UI, "silverSmall");
    icon_->setPosition(5, 4);
    icon_->setWidth(kPlateHeight - 6);
    icon_->setHeight(kPlateHeight - 6);
    text_ = utils::TextUtils::createTextField(textType, 0, 0, 0xFFFFFF, "0", 15, 50, "left", "aldrich",
                                              static_cast<int>(kPlateHeight), true);
    text_->setAutoScale(true);
    text_->setWordWrap(false);
    text_->setY(1);
    addChild(back_);
    addChild(icon_);
    addChild(text_);
    // type_ starts at 5, which matches none of the plate types, so this first call sets up the
    // icon for SILVER, GOLD and NUMBER alike.
    update(type, cost);
}

PriceField::~PriceField() = default;

std::shared_ptr<platform::NineSliceImage> PriceField::makeBack(bool down) const {
    auto texture = Resources::getTexture(Resources::COMMON_UI, backName(backType_, down));
    // The slice covers the texture's full height, so nothing is left above or below it; the
    // maximum keeps it at least one unit high.
    const float th = texture ? texture->height() : kPlateHeight;
    // Stretched sideways only: the first 8 units and everything right of the ninth keep their size.
    auto image = platform::NineSliceImage::create(texture, platform::Rect(8, 0, 1, std::max(1.f, th)));
    image->setHeight(kBackHeight);
    return image;
}

void PriceField::update(std::uint32_t type, std::uint32_t cost) {
    if (!text_ || !icon_ || !back_) return;
    if (type != type_) {
        if (type == SILVER || type == GOLD) {
            if (auto t = Resources::getTexture(Resources::COMMON_UI,
                                               type == SILVER ? "silverSmall" : "goldSmall")) {
                // If the texture is not found, the icon keeps the picture it had.
                icon_->setTexture(t);
            }
            icon_->setVisible(true);
        } else if (type == NUMBER) {
            icon_->setVisible(false);
        }
        type_ = type;
    }
    text_->setText(std::to_string(cost));
    float textWidth;
    // With fixedText_ two-digit prices share one text width, so the plate does not change size
    // between 10 and 99.
    if (fixedText_ && cost >= 10 && cost <= 99) {
        textWidth = 23;
    } else {
        // Widened before measuring, because the last call narrowed the field to its old text.
        text_->setWidth(50);
        textWidth = std::min(50.f, widthOf(*text_));
    }
    text_->setWidth(textWidth);
    const bool bare = type_ == NUMBER;
    const float iconWidth = bare ? 0.f : icon_->width();
    float textX = bare ? 5.f : 5.f + iconWidth + 3.f;
    float iconX = 5.f;
    // Margin 5, icon 14, gap 3, text, margin 5: a text 23 wide starts at 22 and gives a plate of
    // 50. A bare number starts at 5.
    float width = textX + textWidth + 5.f;
    // Centred plates have a least width, and the spare space is split evenly: 50 becomes 52,
    // moving icon and text by 1. Above 99 the plate is 58 wide, so contents of 54 move by 2.
    // Otherwise an odd width such as 53 grows to 54.
    if (backType_ == CENTER) {
        float shift = 0;
        if (cost > 99) {
            shift = std::max(58.f - width, 0.f) / 2.f;
            width = 58.f;
        } else if (width < 52.f) {
            shift = (52.f - width) / 2.f;
            width = 52.f;
        } else if (static_cast<int>(width) % 2 == 1) {
            width += 1.f;
        }
        textX += shift;
        iconX += shift;
    }
    icon_->setX(iconX);
    text_->setX(textX);
    back_->setWidth(width);
    plateWidth_ = width;
}

void PriceField::setDown(bool down) {
    if (down == down_ || !back_) return;
    down_ = down;
    auto next = makeBack(down);
    next->setWidth(plateWidth_);
    // The index is read before the removal so that the new background takes the old one's place
    // beneath the icon and text.
    const int index = getChildIndex(back_.get());
    removeChild(back_.get());
    back_ = next;
    addChildAt(back_, std::max(index, 0));
}

void PriceField::placeUnder(float w, float h) {
    const float plateHeight = back_ ? back_->height() : kBackHeight;
    // For a box of 52 x 52 and a plate of 50 x 22, y is 39 and x is 4, so the bottom lies at 61
    // and the right edge at 54. update() does not move the plate, so a RIGHT plate whose width
    // changes has to be placed again.
    setY(h + 9.f - plateHeight);
    if (backType_ == RIGHT)
        setX(w + 2.f - plateWidth_);
    else
        setX(-2.f);
}

void PriceField::destroy() {
    removeChildren();
    icon_.reset();
    text_.reset();
    back_.reset();
}

}  // namespace td::game::ui
