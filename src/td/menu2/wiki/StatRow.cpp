/*
 * Draws one figure as icon, value and unit in a fixed width of 117. setTextParam() fits the icon
 * to its plate, measures the value and gives the unit what is left, so its steps must keep their
 * order.
 */
#include "td/menu2/wiki/StatRow.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::wiki {

using utils::TextUtils;

namespace {
constexpr float kIcon = 36.f;
constexpr std::uint32_t kGrey = 0xCCCCCC;
}  // namespace

StatRow::StatRow() {
    back_ = Resources::getImage(Resources::COMMON_UI, "iconBack");
    back_->setWidth(kIcon);
    back_->setHeight(kIcon);
    back_->setY(2.f);
    image_ = Resources::getImage(Resources::COMMON_UI, "iconRate");
    value_ = TextUtils::createTextField(TextUtils::MENU, static_cast<int>(kIcon + 9.f), 6, kGrey, "", 21,
                                        WIDTH - kIcon - 9.f, "left", "jura", 28, true);
    value_->setAutoScale(true);
    unit_ =
        TextUtils::createTextField(TextUtils::MENU, 0, 12, kGrey, "", 16, WIDTH - 17.f, "left", "jura", 22);
    unit_->setAutoScale(true);
    addChild(back_);
    addChild(image_);
    addChild(value_);
    addChild(unit_);
}

void StatRow::setTextParam(const std::string& icon, const std::string& value, const std::string& unit,
                           const std::string& hint) {
    icon_ = icon;
    hint_ = hint;
    image_->setTexture(Resources::getTexture(Resources::COMMON_UI, icon));
    image_->readjustSize();
    // An icon is only ever shrunk, to 28 at most: one 56 wide gets the scale 0.5, one 20 wide
    // stays as it is. A width of zero would otherwise be divided by.
    const float scale = image_->width() > 0 ? std::min(1.f, (kIcon - 8.f) / image_->width()) : 1.f;
    image_->setScale(scale);
    image_->setPosition(std::round((kIcon - image_->width()) / 2.f),
                        2.f + std::round((kIcon - image_->height()) / 2.f));
    value_->setText(value);
    const float budget = WIDTH - kIcon - 9.f;
    // The value gets its whole budget of 117 - 36 - 9 = 72 before it is measured, so that the
    // narrow width left by an earlier value does not squeeze the new one.
    value_->setWidth(budget);
    const float used = std::min(budget, std::ceil(value_->textBounds().width) + 2.f);
    value_->setWidth(std::max(1.f, used));
    unit_->setText(unit);
    unit_->setFont(TextUtils::adaptFont("jura"));
    // A value 30 wide uses 32, so the unit starts at 77 and has 40 left. A value that fills its 72
    // pushes the unit to 117, where its width is held at 1.
    const float unitX = kIcon + 9.f + used;
    unit_->setX(unitX);
    unit_->setWidth(std::max(1.f, WIDTH - unitX));
    setVisible(true);
}

void StatRow::setVisibility(bool visible) {
    setVisible(visible);
    if (visible) return;
    value_->setText("");
    unit_->setText("");
    icon_.clear();
    hint_.clear();
}

void StatRow::changeLang() {
    unit_->setFont(TextUtils::adaptFont("jura"));
}

std::string StatRow::getValue() const {
    return value_->text();
}

std::string StatRow::getUnit() const {
    return unit_->text();
}

}  // namespace td::menu2::wiki
