#include "td/menu2/MenuButton.h"

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

namespace {
constexpr float kCaptionWidth = 140.f;
}

MenuButton::MenuButton(const std::string& image, std::string label, std::uint32_t color)
    : label_(std::move(label)) {
    auto up = Resources::getImage(Resources::COMMON_UI, image);
    skinWidth_ = up->width();
    skinHeight_ = up->height();
    setUpSkin(up);
    setDownSkin(Resources::getImage(Resources::COMMON_UI, image + "On"));
    caption_ = TextUtils::createTextField(
        TextUtils::MENU, static_cast<int>((skinWidth_ - kCaptionWidth) / 2.f), static_cast<int>(up->height()),
        color, Resources::getText(label_), 14, kCaptionWidth, "center", "jura", 20);
    caption_->setAutoScale(true);
    addChild(caption_);
}

MenuButton::~MenuButton() = default;

void MenuButton::changeLang() {
    if (!caption_) return;
    caption_->setText(Resources::getText(label_));
    caption_->setFont(TextUtils::adaptFont("jura"));
}

void MenuButton::destroy() {
    Button::destroy();
    removeChildren();
    caption_.reset();
}

}  // namespace td::menu2
