/*
 * Draws one tab as two complete sets of skin and caption, built together and stacked in the same
 * place. Selecting a tab through setState only flips which set is visible, so nothing is created
 * on a switch, and both sets have to be kept up to date, as changeLang does.
 */
#include "td/menu2/Tab.h"

#include "Main.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

namespace {
constexpr float kTabHeight = 47.f;

std::shared_ptr<platform::NineSliceImage> tabSkin(std::string_view name, float w) {
    // Only the one-pixel square at (12, 23) stretches in both directions, so the corners keep
    // their shape at any tab width.
    auto skin = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, name),
                                                 platform::Rect(12, 23, 1, 1));
    skin->setSize(w, kTabHeight);
    return skin;
}
}  // namespace

Tab::Tab(std::string label, std::uint32_t /*index*/, std::uint32_t num)
    : label_(std::move(label)), num_(num) {
    const float w = static_cast<float>(getTabWidth());
    offSkin_ = tabSkin("tabOff", w);
    onSkin_ = tabSkin("tabOn", w);
    const std::string text = Resources::getText(label_);
    offText_ =
        TextUtils::createTextField(TextUtils::MENU, 6, 6, 0x27A258, text, 21, w - 12, "center", "jura", 34);
    onText_ =
        TextUtils::createTextField(TextUtils::MENU, 6, 6, 0x00FE3A, text, 21, w - 12, "center", "jura", 34);
    offText_->setAutoScale(true);
    onText_->setAutoScale(true);
    // The transparent quad gives the Button a skin of the full w by 47, while the visible pictures
    // are plain children that setState can switch.
    auto hit = platform::Quad::create(w, kTabHeight, 0x000000);
    hit->setAlpha(0.f);
    setUpSkin(hit);
    addChild(offSkin_);
    addChild(onSkin_);
    addChild(offText_);
    addChild(onText_);
    setState(false);
}

Tab::~Tab() = default;

int Tab::getTabWidth(std::uint32_t num) {
    // Avoids a division by zero. With a side offset of 0, three tabs get (768 - 84 - 24) / 3 = 220
    // each.
    if (num == 0) return 0;
    return (768 - 2 * (Main::SCREEN_X_OFFSET + 42) - 24) / static_cast<int>(num);
}

void Tab::setState(bool selected) {
    selected_ = selected;
    if (onSkin_) onSkin_->setVisible(selected);
    if (onText_) onText_->setVisible(selected);
    if (offSkin_) offSkin_->setVisible(!selected);
    if (offText_) offText_->setVisible(!selected);
}

void Tab::changeLang() {
    const std::string text = Resources::getText(label_);
    for (const auto& field : {offText_, onText_}) {
        if (!field) continue;
        field->setText(text);
        field->setFont(TextUtils::adaptFont("jura"));
    }
}

void Tab::destroy() {
    Button::destroy();
    removeChildren();
}

}  // namespace td::menu2
