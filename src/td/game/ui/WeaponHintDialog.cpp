/*
 * Builds a window with a title, two texts, a row of three framed pictures and one button that
 * hides it. The constructor adds the parts to mainGroup_ from top to bottom, then fills in the
 * texts and adjusts the window last, since the texts affect its size. A language change repeats
 * only those last two steps and leaves the pictures alone.
 */
#include "td/game/ui/WeaponHintDialog.h"

#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Texture.h"
#include "td/Resources.h"
#include "td/game/ui/DialogParts.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

namespace {

// A spell's picture at 90 by 90, set 4 in from the corner of a 98 by 98 frame drawn over it.
std::shared_ptr<platform::Sprite> framed(std::string_view name) {
    auto box = platform::Sprite::create();
    auto picture = Resources::getImage(Resources::COMMON_UI, name);
    picture->setWidth(90);
    picture->setHeight(90);
    picture->setPosition(4, 4);
    box->addChild(picture);
    auto texture = Resources::getTexture(Resources::COMMON_UI, Resources::upgradeMediumBorder);
    // The part that stretches is one unit square in the middle of the texture, so the border keeps
    // its thickness at 98 by 98: a texture 31 wide gives cx = 15. Without a texture the square
    // falls back to the origin.
    const float cx = texture ? std::floor(texture->width() / 2) : 0.f;
    const float cy = texture ? std::floor(texture->height() / 2) : 0.f;
    auto frame = platform::NineSliceImage::create(texture, platform::Rect(cx, cy, 1, 1));
    frame->setSize(98, 98);
    box->addChild(frame);
    return box;
}

}  // namespace

WeaponHintDialog::WeaponHintDialog() : GameWindow(TextUtils::GAME) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    mainGroup_->addChild(createDescription(WIDTH));
    mainGroup_->addChild(createDescription2(WIDTH));
    auto pictures = parts::row(20);
    for (std::string_view name : {Resources::rock, Resources::mine, Resources::deathRay})
        pictures->addChild(framed(name));
    // The piece spans the window's width, which gives the row something to be centred in.
    auto piece = parts::piece(WIDTH);
    parts::centred(pictures);
    piece->addChild(pictures);
    mainGroup_->addChild(piece);
    mainGroup_->addChild(createButtons(1, {"WEAPON_HINT_BUTTON"}, {[this] { hide(); }}, WIDTH));
    setTexts();
    adjustWindow();
}

WeaponHintDialog::~WeaponHintDialog() = default;

void WeaponHintDialog::setTexts() {
    setTitle(Resources::getText("WEAPON_HINT_TITLE"));
    setDescr(Resources::getText("WEAPON_HINT_TEXT"));
    setDescr2(Resources::getText("WEAPON_HINT_TEXT2"));
    if (!buttons_.empty()) buttons_[0]->setText(Resources::getText("WEAPON_HINT_BUTTON"));
}

void WeaponHintDialog::onLangChanged() {
    GameWindow::onLangChanged();
    // Without the main group there is nothing to translate or lay out.
    if (!mainGroup_) return;
    setTexts();
    adjustWindow();
}

}  // namespace td::game::ui
