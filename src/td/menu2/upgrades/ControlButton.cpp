/*
 * Builds a button from three skins and two captions that lie on top of each other with the same
 * text, one coloured and one black. setEnabled shows one caption and hides the other, while
 * changes of size and text go to every skin or both captions, so the button looks right whichever
 * state comes next.
 */
#include "td/menu2/upgrades/ControlButton.h"

#include <cmath>

#include "platform/display/NineSliceImage.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::upgrades {

using utils::TextUtils;

namespace {
// A skin that stretches only the one column in the middle of its picture.
std::shared_ptr<platform::NineSliceImage> skin(const std::string& name) {
    auto texture = Resources::getTexture(Resources::COMMON_UI, name);
    const float w = texture ? texture->width() : 0.f;
    const float h = texture ? texture->height() : 0.f;
    // A picture 61 wide gives column 30, one pixel wide, as the part that stretches. A missing
    // texture counts as 0 by 0.
    const float middle = std::floor(w / 2.f);
    return platform::NineSliceImage::create(texture, platform::Rect(middle, 0, 1, h));
}
}  // namespace

ControlButton::ControlButton(std::uint32_t textType, const std::string& image, const std::string& title,
                             std::uint32_t titleSize, int titleY, std::uint32_t color, int titleHeight) {
    up_ = skin(image);
    down_ = skin(image + "On");
    off_ = skin(image + "Bw");
    height_ = up_->height();
    setUpSkin(up_);
    setDownSkin(down_);
    setDisabledSkin(off_);
    const float w = up_->width();
    // Captions keep 11 on either side, so a skin 120 wide leaves them 98; setWidth takes off the
    // same 22.
    caption_ = TextUtils::createTextField(textType, 11, titleY, color, title, titleSize, w - 22, "center",
                                          "jura", titleHeight);
    blackCaption_ = TextUtils::createTextField(textType, 11, titleY, 0x000000, title, titleSize, w - 22,
                                               "center", "jura", titleHeight);
    caption_->setAutoScale(true);
    blackCaption_->setAutoScale(true);
    addChild(caption_);
    addChild(blackCaption_);
    // The base setters record only the button's own size, since the skins already have theirs.
    common::ui::Button::setWidth(w);
    common::ui::Button::setHeight(height_);
    // Must come after both captions exist, or both would stay visible.
    setEnabled(true);
}

ControlButton::~ControlButton() = default;

std::shared_ptr<ControlButton> ControlButton::createButton(std::uint32_t textType, const std::string& image,
                                                           const std::string& title) {
    std::uint32_t color = 0;
    int height = 20;
    if (image == "buy") {
        color = TextUtils::BUTTON_GREEN;
        // The buy caption gets a field 30 high, the other two 20; size 16 and top 10 are shared.
        height = 30;
    } else if (image == "undo") {
        color = TextUtils::BUTTON_YELLOW;
    } else if (image == "reset") {
        color = TextUtils::BUTTON_RED;
    } else {
        return nullptr;
    }
    return std::make_shared<ControlButton>(textType, image, title, 16, 10, color, height);
}

void ControlButton::setWidth(float width) {
    // Uses the stored height_, so a height set by setButtonHeight survives a change of width.
    for (const auto& s : {up_, down_, off_})
        if (s) s->setSize(width, height_);
    for (const auto& c : {caption_, blackCaption_})
        if (c) c->setWidth(width - 22.f);
    common::ui::Button::setWidth(width);
    common::ui::Button::setHeight(height_);
}

void ControlButton::setButtonHeight(float height) {
    height_ = height;
    for (const auto& s : {up_, down_, off_})
        if (s) s->setHeight(height_);
    common::ui::Button::setHeight(height_);
}

void ControlButton::setEnabled(bool enabled) {
    common::ui::Button::setEnabled(enabled);
    // The captions are null after destroy, hence the checks here and in the other setters.
    if (caption_) caption_->setVisible(enabled);
    if (blackCaption_) blackCaption_->setVisible(!enabled);
}

void ControlButton::changeLang(const std::string& value) {
    for (const auto& c : {caption_, blackCaption_}) {
        if (!c) continue;
        c->setText(value);
        c->setFont(TextUtils::adaptFont("jura"));
    }
}

void ControlButton::destroy() {
    common::ui::Button::destroy();
    removeChildren();
    caption_.reset();
    blackCaption_.reset();
}

}  // namespace td::menu2::upgrades
