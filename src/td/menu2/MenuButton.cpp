/*
 * Builds a picture button whose caption hangs below the picture on a dark band, and keeps that
 * band fitted to the text. The constructor makes the skins, the caption and the band, then
 * fitCaptionBack sizes the band from the measured text; changeLang repeats the fit after swapping
 * text and font.
 */
#include "td/menu2/MenuButton.h"

#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

namespace {
constexpr float kCaptionWidth = 140.f;
constexpr std::uint32_t kCaptionBand = 0x0B1220;
}  // namespace

MenuButton::MenuButton(const std::string& image, std::string label, std::uint32_t color)
    : label_(std::move(label)) {
    auto up = Resources::getImage(Resources::COMMON_UI, image);
    skinWidth_ = up->width();
    skinHeight_ = up->height();
    setUpSkin(up);
    setDownSkin(Resources::getImage(Resources::COMMON_UI, image + "On"));
    // Centres the 140 wide caption on the skin: a skin 100 wide puts it at x = -20, so it sticks
    // out by 20 on either side.
    caption_ = TextUtils::createTextField(
        TextUtils::MENU, static_cast<int>((skinWidth_ - kCaptionWidth) / 2.f), static_cast<int>(up->height()),
        color, Resources::getText(label_), 14, kCaptionWidth, "center", "jura", 20);
    caption_->setAutoScale(true);
    // A dark band under the caption and a dark rim around its thin letters keep it readable
    // over the bright paving and lawns of the backdrop.
    caption_->setOutline(kCaptionBand, 1.f);
    captionBack_ = platform::Quad::create(1, 1, kCaptionBand);
    captionBack_->setAlpha(0.85f);
    // Added before the caption so that the band is drawn under the letters.
    addChild(captionBack_);
    addChild(caption_);
    fitCaptionBack();
}

void MenuButton::fitCaptionBack() {
    if (!caption_ || !captionBack_) return;
    const platform::Rect text = caption_->textBounds();
    // Text 80 wide gets a band 92 wide, 6 more on each side.
    const float pad = 6.f;
    captionBack_->setPosition(std::round(caption_->x() + text.x - pad),
                              std::round(caption_->y() + text.y - 1.f));
    captionBack_->setWidth(std::ceil(text.width + 2 * pad));
    captionBack_->setHeight(std::ceil(text.height + 2.f));
}

MenuButton::~MenuButton() = default;

void MenuButton::changeLang() {
    if (!caption_) return;
    caption_->setText(Resources::getText(label_));
    caption_->setFont(TextUtils::adaptFont("jura"));
    fitCaptionBack();
}

void MenuButton::destroy() {
    Button::destroy();
    removeChildren();
    // With both pointers empty, a later changeLang returns at its first check.
    caption_.reset();
    captionBack_.reset();
}

}  // namespace td::menu2
