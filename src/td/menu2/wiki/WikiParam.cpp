/*
 * Lays out one row of icon, value, bonus and unit from left to right, with a bubble above the icon
 * that shows while the icon is pressed. The text setters widen a field, set its text, narrow the
 * field to the measured text and then let arrange place the fields by their widths. A press
 * travels from the button's skin update through a callback to showHint or hideHint, and
 * placeBubble keeps the bubble within its limits. After destroy the child pointers are null, so
 * methods test one before they use the rest.
 */
#include "td/menu2/wiki/WikiParam.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "Constants.h"
#include "Main.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::wiki {

using utils::TextUtils;

namespace {

constexpr float VALUE_GAP = 9;
constexpr float BUBBLE_RISE = 24;
constexpr float SCREEN_MARGIN = 8;
constexpr float BONUS_WIDTH = 65;
// Subtracted from the row width to get the widest a text may be before it shrinks: the default row
// of 117 leaves 65 for the value and 100 for the unit.
constexpr float VALUE_MARGIN = 52;
constexpr float UNIT_MARGIN = 17;
constexpr float UNIT_GAP = 4;

// The icon: a plain button of the kit (no sound) that tells its row when it is held down and
// when it lets go.
class IconButton : public platform::Button {
public:
    std::function<void(bool)> onPressed;

protected:
    // Reports only a change between down and not down, so repeated skin updates in the same state
    // stay silent. The callback is copied before the call because it may clear or replace
    // onPressed while it runs.
    void scaleSkin() override {
        platform::Button::scaleSkin();
        const bool down = state() == State::Down;
        if (down == down_) return;
        down_ = down;
        if (onPressed) {
            auto call = onPressed;
            call(down);
        }
    }

private:
    // The state last reported; it starts as released, so a first update in any state but Down
    // calls nothing.
    bool down_ = false;
};

// A product such as 0.29 x 100 lands a hair below 29 in binary; anything that close to a
// whole number is that whole number.
double snapped(double scaled) {
    // The tolerance grows with the size of the number but is never below 1e-9, so values near zero
    // snap too.
    const double whole = std::round(scaled);
    return std::fabs(scaled - whole) <= 1e-9 * std::max(1.0, std::fabs(scaled)) ? whole : scaled;
}

// Snaps before it truncates: 0.29 at scale 100 gives 28.999..., snaps to 29 and stays 0.29, while
// 0.299 gives 29.9 and is cut to 0.29. Infinities and NaN become 0.
double cut(double x, double scale) {
    if (!std::isfinite(x)) return 0;
    return std::trunc(snapped(x * scale)) / scale;
}

// Rounded up so that the field is no narrower than its text; an empty text takes no room in the
// row at all.
float textWidth(const std::shared_ptr<platform::TextField>& field) {
    return field->text().empty() ? 0.f : std::ceil(field->textBounds().width);
}

}  // namespace

// --- number forms ----------------------------------------------------------------------------

double WikiParam::cut1(double x) {
    return cut(x, 10);
}

double WikiParam::cut2(double x) {
    return cut(x, 100);
}

double WikiParam::nearest(double x) {
    if (!std::isfinite(x)) return 0;
    return std::floor(snapped(x * 2) / 2 + 0.5);
}

// The test for zero also keeps a negative zero from printing as "-0". A number whose fixed form
// does not fit the buffer gives "0".
std::string WikiParam::format(double x) {
    if (!std::isfinite(x) || x == 0) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

float WikiParam::unitOffset(std::string_view lang) {
    if (lang == "th") return 0;
    if (lang == "ko" || lang == "ja" || lang == "zh-CN" || lang == "zh-TW") return -1;
    return 2;
}

// Added to the text height in placeBubble. A text 30 high gets a bubble of 36 in "ja" with the
// text at y 3; in "th" the bubble is 28 and the text starts at -1.
float WikiParam::bubbleExtraHeight(std::string_view lang) {
    if (lang == "th") return -2;
    if (lang == "ko" || lang == "ja") return 6;
    if (lang == "zh-CN" || lang == "zh-TW" || lang == "pl" || lang == "cs" || lang == "vi") return 14;
    return 16;
}

// --- the row ---------------------------------------------------------------------------------

WikiParam::WikiParam(std::uint32_t textType, float w) : textType_(textType), width_(w) {
    iconBack_ = Resources::getImage(Resources::COMMON_UI, Resources::iconBack);
    iconBackOn_ = Resources::getImage(Resources::COMMON_UI, Resources::iconBackOn);
    rowHeight_ = std::round(iconBack_->height());
    auto button = std::make_shared<IconButton>();
    button->setUpSkin(iconBack_);
    button->setDownSkin(iconBackOn_);
    // The callback holds a bare pointer to this row, so both the destructor and destroy clear it.
    button->onPressed = [this](bool pressed) { onIconState(pressed); };
    iconButton_ = button;
    addChild(iconButton_);
    // Needs iconButton_ and iconBack_ in place: setIcon returns without the button and centres the
    // picture on the plate.
    setIcon(Resources::iconRate);

    const int h = static_cast<int>(rowHeight_);
    value_ = TextUtils::createTextField(textType_, 0, 0, TextUtils::NEW_GREY, "", 21, width_ - VALUE_MARGIN,
                                        "left", "jura", h, true);
    value_->setWordWrap(false);
    value_->setAutoScale(true);
    bonus_ = TextUtils::createTextField(textType_, 0, 0, TextUtils::GREEN, "", 21, BONUS_WIDTH, "left",
                                        "jura", h, true);
    bonus_->setWordWrap(false);
    bonus_->setAutoScale(true);
    unit_ = TextUtils::createTextField(textType_, 0, static_cast<int>(unitOffset(Constants::LANG)),
                                       TextUtils::NEW_GREY, "", 16, width_ - UNIT_MARGIN, "left", "jura", h);
    unit_->setWordWrap(false);
    unit_->setAutoScale(true);
    addChild(value_);
    addChild(bonus_);
    addChild(unit_);

    bubble_ = platform::Sprite::create();
    bubble_->setTouchable(false);
    bubbleBack_ = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, "hint"),
                                                   platform::Rect(20, 20, 1, 1));
    bubble_->addChild(bubbleBack_);
    const float visible = static_cast<float>(Main::WIDTH) - 2.f * static_cast<float>(Main::SCREEN_X_OFFSET);
    hintText_ = TextUtils::createTextField(textType_, 0, 0, TextUtils::BLACK, "", 24, visible - 16, "left");
    hintText_->setWordWrap(false);
    hintText_->setAutoScale(true);
    bubble_->addChild(hintText_);
    bubble_->setVisible(false);
    addChild(bubble_);

    setSize(width_, rowHeight_);
    // The screen limits can be measured only through the parents, so the bubble is placed again
    // once the row is on the stage.
    addEventListener(platform::Event::ADDED_TO_STAGE, this, [this](platform::Event&) { placeBubble(); });
    arrange();
}

WikiParam::~WikiParam() {
    // The button is shared through getIconButton and may outlive the row; without this a later
    // press would call into a destroyed object.
    if (auto button = std::dynamic_pointer_cast<IconButton>(iconButton_)) button->onPressed = nullptr;
}

void WikiParam::setIcon(std::string_view imageLabel) {
    if (!iconButton_) return;
    // The same label again keeps the present picture, so setting a row's values repeatedly does
    // not rebuild its icon.
    if (icon_ && iconLabel_ == imageLabel) return;
    iconLabel_ = std::string(imageLabel);
    if (icon_) icon_->removeFromParent();
    icon_ = Resources::getImage(Resources::COMMON_UI, imageLabel);
    icon_->setTouchable(false);
    icon_->setPosition(std::round((iconBack_->width() - icon_->width()) / 2),
                       std::round((iconBack_->height() - icon_->height()) / 2));
    iconButton_->addChild(icon_);
}

void WikiParam::setHint(std::string_view hintLabel) {
    if (!hintText_) return;
    // A copy first: the label may be a view of hintLabel_ itself (changeLang).
    std::string label(hintLabel);
    hintLabel_ = label;
    const float visible = static_cast<float>(Main::WIDTH) - 2.f * static_cast<float>(Main::SCREEN_X_OFFSET);
    // placeBubble has narrowed the field to the previous text, so it is widened before the new
    // text goes in; otherwise a longer text would be scaled down to the old width.
    hintText_->setWidth(visible - 16);
    hintText_->setText(Resources::getText(label));
    placeBubble();
}

// Sizes the bubble around its text, centres it above the icon, then shifts it sideways into the
// allowed band. With an icon 40 wide and a text of 120 the bubble is 140 wide and starts at x -50,
// 10 units of padding on either side of the text.
void WikiParam::placeBubble() {
    if (!bubble_ || !hintText_) return;
    const auto bounds = hintText_->textBounds();
    const float textW = std::ceil(bounds.width);
    const float textH = std::ceil(bounds.height);
    hintText_->setWidth(std::max(textW, 1.f));
    const float w = textW + 20;
    const float h = std::max(textH + bubbleExtraHeight(Constants::LANG), 1.f);
    bubbleBack_->setSize(w, h);
    hintText_->setPosition(10, std::round((h - textH) / 2));
    const float iconH = iconBack_ ? iconBack_->height() : 0.f;
    const float iconW = iconBack_ ? iconBack_->width() : 0.f;
    float x = std::round(iconW / 2 - w / 2);
    bubble_->setPosition(x, -(iconH + BUBBLE_RISE));

    // Inside the visible band of the screen root, measured in its units.
    const platform::DisplayObject* root = this;
    auto main = Main::getInstance();
    // Climbs to Main, or to the topmost parent when Main is not among them; that object's units
    // are used for all limits below.
    for (const platform::DisplayObject* p = this; p; p = p->parent()) {
        root = p;
        if (main && p == main.get()) break;
    }
    if (root == this) return;  // not on anything yet
    // Only the horizontal scale and offset of the matrix are used, which assumes that the row is
    // not rotated or skewed.
    const auto m = getTransformationMatrix(root);
    const float scale = m.a != 0 ? m.a : 1.f;
    const float left = m.a * x + m.tx;
    const float right = left + w * scale;
    float minX = static_cast<float>(Main::SCREEN_X_OFFSET) + SCREEN_MARGIN;
    float maxX = static_cast<float>(Main::WIDTH) - static_cast<float>(Main::SCREEN_X_OFFSET) - SCREEN_MARGIN;
    // The area is held weakly: once it is gone, only the screen limits apply. An area no wider
    // than its two insets is ignored as well.
    if (auto area = hintArea_.lock()) {
        const auto b = area->getBounds(root);
        if (b.width > 2 * hintInset_) {
            minX = std::max(minX, b.x + hintInset_);
            maxX = std::min(maxX, b.x + b.width - hintInset_);
        }
        // A text longer than the room shrinks to it, and the bubble is placed again around it.
        const float room = std::floor((maxX - minX) / scale) - 20;
        // Room is in the row's own units, less the padding: a band of 300 at scale 1 leaves 280,
        // so a text of 320 is shrunk. Its height may change with it, so the bubble's height and
        // the text's y are worked out again.
        if (room >= 1 && textW > room) {
            hintText_->setWidth(room);
            const float shrunkW = std::min(room, std::ceil(hintText_->textBounds().width));
            hintText_->setWidth(std::max(shrunkW, 1.f));
            const float h2 =
                std::max(std::ceil(hintText_->textBounds().height) + bubbleExtraHeight(Constants::LANG), 1.f);
            bubbleBack_->setSize(shrunkW + 20, h2);
            hintText_->setPosition(10, std::round((h2 - std::ceil(hintText_->textBounds().height)) / 2));
            x = std::round(iconW / 2 - (shrunkW + 20) / 2);
            bubble_->setX(x);
            const float l2 = m.a * x + m.tx;
            const float r2 = l2 + (shrunkW + 20) * scale;
            if (r2 > maxX)
                x -= (r2 - maxX) / scale;
            else if (l2 < minX)
                x += (minX - l2) / scale;
            bubble_->setX(std::round(x));
            return;
        }
    }
    // The overhang is in root units and is divided by the scale to become a shift in the row: 30
    // too far at scale 2 moves x by 15. When both edges overhang, the right one decides.
    if (right > maxX)
        x -= (right - maxX) / scale;
    else if (left < minX)
        x += (minX - left) / scale;
    bubble_->setX(std::round(x));
}

// Must run after every change of a field's width, since each field starts where the one before it
// ends. An empty bonus has width 0, so the unit then follows the value directly.
void WikiParam::arrange() {
    if (!value_) return;
    float x = (iconBack_ ? iconBack_->width() : 0.f) + VALUE_GAP;
    value_->setX(x);
    x += value_->fieldWidth();
    bonus_->setX(x);
    x += bonus_->fieldWidth();
    // A hair of room keeps a unit from touching its figure.
    if (!unit_->text().empty()) x += UNIT_GAP;
    unit_->setX(x);
}

void WikiParam::setTextParam(std::string_view imageLabel, const std::string& valueText,
                             const std::string& textText, std::string_view hintLabel, bool valueWordWrap) {
    if (!value_) return;
    setIcon(imageLabel);
    value_->setWordWrap(valueWordWrap);
    // The full width comes first because auto scaling fits the text to the current field, which is
    // still as narrow as the previous text.
    value_->setWidth(width_ - VALUE_MARGIN);
    value_->setText(valueText);
    value_->setWidth(textWidth(value_));
    bonus_->setText("");
    bonus_->setWidth(0);
    unit_->setWidth(width_ - UNIT_MARGIN);
    unit_->setText(textText);
    unit_->setWidth(textWidth(unit_));
    setHint(hintLabel);
    arrange();
    setVisible(true);
}

void WikiParam::setParam(std::string_view imageLabel, double valueNum, const std::string& textText,
                         std::string_view hintLabel) {
    setTextParam(imageLabel, format(valueNum), textText, hintLabel);
}

void WikiParam::setParamWithBonus(std::string_view imageLabel, double valueNum, double bonusNum,
                                  const std::string& textText, std::string_view hintLabel) {
    // Clears the old value and bonus, sets the unit and hint and shows the row; the figures are
    // then filled in with their own, fixed width limit.
    setTextParam(imageLabel, "", textText, hintLabel);
    if (!value_) return;
    value_->setWidth(BONUS_WIDTH);
    value_->setText(format(valueNum));
    value_->setWidth(textWidth(value_));
    // A bonus of zero, below zero or NaN leaves the field empty, as the call above made it.
    if (bonusNum > 0) {
        bonus_->setWidth(BONUS_WIDTH);
        bonus_->setText("+" + format(bonusNum));
        bonus_->setWidth(textWidth(bonus_));
    }
    arrange();
}

// Emptying sets the widths to 0, so getValueWidth reports 0 for a hidden row. The icon and hint
// label stay, and showing the row again does not bring the texts back.
void WikiParam::setVisibility(bool visible) {
    setVisible(visible);
    if (visible || !value_) return;
    value_->setText("");
    value_->setWidth(0);
    bonus_->setText("");
    bonus_->setWidth(0);
    unit_->setText("");
    unit_->setWidth(0);
    arrange();
}

std::uint32_t WikiParam::getValueWidth() const {
    return value_ ? static_cast<std::uint32_t>(std::ceil(value_->fieldWidth())) : 0;
}

// Relies on the positions from the last arrange. With no unit text this is the end of the bonus,
// or of the value when there is no bonus.
float WikiParam::getContentWidth() const {
    if (!unit_) return 0;
    return unit_->x() + unit_->fieldWidth();
}

void WikiParam::onIconState(bool pressed) {
    if (!iconButton_) return;
    // The pressed plate is the button's own down skin; the bubble goes with it.
    if (pressed)
        showHint();
    else
        hideHint();
}

void WikiParam::showHint() {
    if (!bubble_) return;
    // The row or its parents may have moved since the last placement, so the limits are checked
    // anew at each showing.
    placeBubble();
    bubble_->setVisible(true);
}

void WikiParam::setHintArea(const std::shared_ptr<platform::DisplayObject>& area, float inset) {
    hintArea_ = area;
    hintInset_ = inset;
    placeBubble();
}

void WikiParam::hideHint() {
    if (bubble_) bubble_->setVisible(false);
}

bool WikiParam::isHintShown() const {
    return bubble_ && bubble_->visible();
}

// The value and bonus keep their fonts. The hint is looked up again under its stored key, so the
// new language's texts must be loaded before this call.
void WikiParam::changeLang() {
    if (!unit_) return;
    const std::string font = TextUtils::adaptFont("jura");
    unit_->setFont(font);
    hintText_->setFont(font);
    setHint(hintLabel_);
}

// May be called twice: the casts and resets accept null pointers. The listener and callback go
// first, so neither can reach the row while its parts are released.
void WikiParam::destroy() {
    removeEventListener(platform::Event::ADDED_TO_STAGE, this);
    if (auto button = std::dynamic_pointer_cast<IconButton>(iconButton_)) button->onPressed = nullptr;
    removeChildren();
    iconButton_.reset();
    iconBack_.reset();
    iconBackOn_.reset();
    icon_.reset();
    value_.reset();
    bonus_.reset();
    unit_.reset();
    hintText_.reset();
    bubble_.reset();
    bubbleBack_.reset();
}

}  // namespace td::menu2::wiki
