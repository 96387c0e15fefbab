/*
 * Builds a button from three skins of one atlas and keeps its label fitted to them. The skin's
 * size is read once in the constructor, and each later fit works from it. setText() ends in
 * onLangChanged(), so a new text is resized and centred the same way as a new language.
 */
#include "td/game/ui/settings/ControlButton.h"

#include "Constants.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::settings {

using utils::TextUtils;

ControlButton::ControlButton(std::uint32_t textType, const std::string& image, const std::string& title,
                             std::uint32_t titleSize, std::uint32_t color)
    : textColor_(color) {
    auto up = Resources::getImage(Resources::COMMON_UI, image);
    skinWidth_ = up->width();
    skinHeight_ = up->height();
    setUpSkin(up);
    setDownSkin(Resources::getImage(Resources::COMMON_UI, image + "On"));
    setDisabledSkin(Resources::getImage(Resources::COMMON_UI, image + "Bw"));
    setSize(skinWidth_, skinHeight_);
    // The label's box leaves 16 free on each side: a skin 200 wide gives it 168.
    text_ = TextUtils::createTextField(textType, 0, 0, color, title, titleSize, skinWidth_ - 32, "center",
                                       "jura", static_cast<int>(skinHeight_ - 32));
    text_->setAutoScale(true);
    addChild(text_);
    onLangChanged();
}

ControlButton::~ControlButton() = default;

std::shared_ptr<ControlButton> ControlButton::createButton(std::uint32_t textType, const std::string& image,
                                                           const std::string& title) {
    std::uint32_t color = 0;
    if (image == Resources::buttonGreen)
        color = TextUtils::BUTTON_GREEN;
    else if (image == Resources::buttonOrange)
        color = TextUtils::BUTTON_YELLOW;
    else if (image == Resources::buttonRed)
        color = TextUtils::BUTTON_RED;
    else
        return nullptr;
    return std::make_shared<ControlButton>(textType, image, title, 25, color);
}

void ControlButton::setEnabled(bool enabled) {
    common::ui::Button::setEnabled(enabled);
    // The label's own colour is kept in textColor_, since black overwrites it while the button is
    // disabled.
    if (text_) text_->setColor(enabled ? textColor_ : 0x000000);
}

void ControlButton::setText(const std::string& text) {
    if (!text_) return;
    text_->setText(text);
    onLangChanged();
}

void ControlButton::onLangChanged() {
    if (!text_) return;
    text_->setFont(TextUtils::adaptFont("jura"));
    // A skin 70 high leaves 54 for a Thai label and 38 for the others; a skin lower than the
    // margin gives 0, not a negative height.
    const float h = skinHeight_ - (Constants::LANG == "th" ? 16.f : 32.f);
    text_->setHeight(h > 0 ? h : 0);
    // The label's box, centred both ways on the skin.
    text_->setPosition((skinWidth_ - text_->fieldWidth()) / 2.f, (skinHeight_ - text_->fieldHeight()) / 2.f);
}

void ControlButton::destroy() {
    common::ui::Button::destroy();
    // From here on the null checks turn setText() and onLangChanged() into no-ops.
    text_.reset();
}

}  // namespace td::game::ui::settings
