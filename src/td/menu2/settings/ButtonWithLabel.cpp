/*
 * Makes a picture button with a caption below it that can follow a change of language. The label
 * key is kept rather than the text, so changeLang() can look it up again; the constructor calls it
 * too, which sets the adapted font from the start. The caption lies outside the size set for the
 * button, and reportedHeight() adds it for layouts.
 */
#include "td/menu2/settings/ButtonWithLabel.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::settings {

using utils::TextUtils;

ButtonWithLabel::ButtonWithLabel(std::uint32_t textType, const std::string& image, const std::string& label,
                                 bool extraTextWidth)
    : textLabel_(label) {
    auto up = Resources::getImage(Resources::COMMON_UI, image);
    pictureHeight_ = up->height();
    const float w = up->width();
    pictureWidth_ = w;
    setUpSkin(up);
    setDownSkin(Resources::getImage(Resources::COMMON_UI, image + "On"));
    setSize(w, pictureHeight_);
    // The caption overhangs the picture equally on both sides, which keeps it centred: a picture
    // 60 wide with extra width gets a field from -18 to 78, 96 wide.
    const float reach = extraTextWidth ? 18.f : 6.f;
    text_ = TextUtils::createTextField(textType, static_cast<int>(-reach), static_cast<int>(pictureHeight_),
                                       0xCCCCCC, Resources::getText(label), 15, w + 2 * reach, "center",
                                       "jura", 60);
    text_->setWordWrap(true);
    text_->setVAlign(platform::VAlign::Top);
    addChild(text_);
    changeLang();
}

float ButtonWithLabel::reportedHeight() {
    // The whole caption: one of several lines must not reach under the row below.
    return pictureHeight_ + (text_ ? text_->textBounds().height : 0.f);
}

void ButtonWithLabel::changeLang() {
    // After destroy() there is no caption left, and a language change is ignored.
    if (!text_) return;
    text_->setText(Resources::getText(textLabel_));
    text_->setFont(TextUtils::adaptFont("jura"));
}

void ButtonWithLabel::destroy() {
    Button::destroy();
    if (text_) text_->removeFromParent();
    text_.reset();
}

}  // namespace td::menu2::settings
