/*
 * Builds the whole window in its constructor and later swaps pictures and texts inside it.
 * setMob() fills one enemy frame, first with the default enemy and then through init(); setTexts()
 * writes the wording at construction and again after a language change. Each of these paths ends
 * with adjustWindow(), once the contents have their new sizes. A static slot holds the window made
 * last; create(), resetInstance() and destroy() share it, so the order in which they clear it
 * matters.
 */
#include "td/game/ui/MagicHintDialog.h"

#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/ui/DialogParts.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

namespace {

constexpr float BLOCK_GAP = 15;
constexpr float MOB_FRAME_WIDTH = 156;
constexpr float MOB_FRAME_HEIGHT = 180;
constexpr float MOB_SCALE = 1.4f;
constexpr float ICON_FROM_RIGHT = 82;
constexpr float TEXT_TO_ICON = 15;

std::shared_ptr<platform::NineSliceImage> nineSlice(std::string_view name) {
    auto texture = Resources::getTexture(Resources::COMMON_UI, name);
    // The stretching slice is the one unit at the middle: a texture 25 wide gives cx = 12. Without
    // a texture the slice starts at 0.
    const float cx = texture ? std::floor(texture->width() / 2) : 0.f;
    const float cy = texture ? std::floor(texture->height() / 2) : 0.f;
    return platform::NineSliceImage::create(texture, platform::Rect(cx, cy, 1, 1));
}

// A tower's picture at 90 by 90, set 4 in from the corner of a 98 by 98 frame drawn over it.
std::shared_ptr<platform::Sprite> framedTower(std::string_view name) {
    auto box = platform::Sprite::create();
    auto picture = Resources::getImage(Resources::COMMON_UI, name);
    picture->setWidth(90);
    picture->setHeight(90);
    picture->setPosition(4, 4);
    box->addChild(picture);
    auto frame = nineSlice(Resources::upgradeMediumBorder);
    frame->setSize(98, 98);
    box->addChild(frame);
    return box;
}

const char* const kLineKeys[3] = {"MAGIC_HINT_TEXT3", "MAGIC_HINT_TEXT4", "MAGIC_HINT_TEXT5"};

}  // namespace

// The slot is a local static, so it comes into being on first use; it is returned by reference
// because the callers also assign to it and clear it.
std::shared_ptr<MagicHintDialog>& MagicHintDialog::instance() {
    static std::shared_ptr<MagicHintDialog> last;
    return last;
}

std::shared_ptr<MagicHintDialog> MagicHintDialog::create() {
    // The old window is taken down before the new one is constructed, so the two do not exist side
    // by side.
    resetInstance();
    instance() = std::make_shared<MagicHintDialog>();
    utils::Singletons::enrol(&MagicHintDialog::resetInstance);
    return instance();
}

std::shared_ptr<MagicHintDialog> MagicHintDialog::current() {
    return instance();
}

void MagicHintDialog::resetInstance() {
    // Moving the pointer out empties the slot before destroy() runs, so destroy() finds no match
    // there and leaves it alone. The local copy keeps the old window alive until its teardown is
    // over.
    auto old = std::move(instance());
    instance().reset();
    if (old) old->destroy();
}

// The pieces go into mainGroup_ from top to bottom: title, first text with the towers, second text
// with the enemies, legend, button. The legend's fields start empty; setTexts() fills them at the
// end, when the fields and the button it writes to exist.
MagicHintDialog::MagicHintDialog() : GameWindow(TextUtils::GAME) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));

    auto first = parts::column(BLOCK_GAP);
    first->addChild(createDescription(WIDTH));
    auto towers = parts::row(12);
    for (std::string_view name : {Resources::magic, Resources::magic2, Resources::magic3})
        towers->addChild(framedTower(name));
    auto towersPiece = parts::piece(WIDTH);
    parts::centred(towers);
    towersPiece->addChild(towers);
    first->addChild(towersPiece);
    mainGroup_->addChild(first);

    auto second = parts::column(BLOCK_GAP);
    second->addChild(createDescription2(WIDTH));
    auto mobs = parts::row(5);
    for (std::size_t i = 0; i < mobFrames_.size(); ++i) {
        mobFrames_[i] = parts::piece(MOB_FRAME_WIDTH, MOB_FRAME_HEIGHT);
        auto frame = nineSlice(Resources::wikiBig);
        frame->setSize(MOB_FRAME_WIDTH, MOB_FRAME_HEIGHT);
        mobFrames_[i]->addChild(frame);
        mobs->addChild(mobFrames_[i]);
        // The frame must already be stored in mobFrames_, because setMob() returns early for an
        // empty entry.
        setMob(i, DEFAULT_MOB);
    }
    auto mobsPiece = parts::piece(WIDTH);
    parts::centred(mobs);
    mobsPiece->addChild(mobs);
    second->addChild(mobsPiece);
    mainGroup_->addChild(second);

    // The legend: each line's text ends a little left of its icon, the icons in one column.
    auto legend = parts::column(5);
    const std::string_view icons[3] = {Resources::iconArmorSpirit, Resources::iconAttack,
                                       Resources::iconAttackEnergy};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto plate = Resources::getImage(Resources::COMMON_UI, Resources::iconBack);
        auto icon = Resources::getImage(Resources::COMMON_UI, icons[i]);
        // Centres the icon on its plate in whole units: a plate 40 wide and an icon 30 wide give x
        // = 5.
        icon->setPosition(std::round((plate->width() - icon->width()) / 2),
                          std::round((plate->height() - icon->height()) / 2));
        icons_[i] = platform::Sprite::create();
        icons_[i]->addChild(plate);
        icons_[i]->addChild(icon);
        // The icons start at 480 - 82 = 398 and the text field is 398 - 15 = 383 wide, which
        // leaves a gap of 15 between them.
        icons_[i]->setPosition(WIDTH - ICON_FROM_RIGHT, 0);
        const float h = std::round(plate->height());
        lineGroups_[i] = platform::LayoutGroup::create();
        lineGroups_[i]->setSize(WIDTH, h);
        lines_[i] = TextUtils::createTextField(TextUtils::GAME, 0, 0, TextUtils::NEW_GREY, "", 20,
                                               WIDTH - ICON_FROM_RIGHT - TEXT_TO_ICON, "right", "jura",
                                               static_cast<int>(h));
        // The text stays on one line, and auto scaling is there for a translation too wide for the
        // field.
        lines_[i]->setWordWrap(false);
        lines_[i]->setAutoScale(true);
        lineGroups_[i]->addChild(lines_[i]);
        lineGroups_[i]->addChild(icons_[i]);
        legend->addChild(lineGroups_[i]);
    }
    mainGroup_->addChild(legend);
    mainGroup_->addChild(createButtons(1, {"MAGIC_HINT_BUTTON"}, {[this] { hide(); }}, WIDTH));
    setTexts();
    adjustWindow();
}

MagicHintDialog::~MagicHintDialog() = default;

// Replaces the enemy in one frame. An index out of range, or a frame that is not there (before
// construction reaches it or after destroy()), changes nothing, not even the stored id.
void MagicHintDialog::setMob(std::size_t index, std::uint32_t id) {
    if (index >= mobFrames_.size() || !mobFrames_[index]) return;
    mobs_[index] = id;
    if (mobPictures_[index]) mobPictures_[index]->removeFromParent();
    mobPictures_[index] = platform::Image::create(mobs::MobUtils::getTexture(id));
    mobPictures_[index]->setScale(MOB_SCALE);
    parts::centred(mobPictures_[index]);
    // Index 0 puts the picture beneath the frame's border, which was added earlier.
    mobFrames_[index]->addChildAt(mobPictures_[index], 0);
    mobFrames_[index]->invalidate();
}

void MagicHintDialog::init(const std::vector<std::uint32_t>& ids) {
    if (!mainGroup_ || ids.size() < 2) return;
    setMob(0, ids[0]);
    setMob(1, ids[1]);
    adjustWindow();
}

void MagicHintDialog::setTexts() {
    setTitle(Resources::getText("MAGIC_HINT_TITLE"));
    setDescr(Resources::getText("MAGIC_HINT_TEXT"));
    setDescr2(Resources::getText("MAGIC_HINT_TEXT2"));
    // The font is asked for on each call, since this also runs after a language change.
    const std::string font = TextUtils::adaptFont("jura");
    const float end = WIDTH - ICON_FROM_RIGHT - TEXT_TO_ICON;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto& line = lines_[i];
        if (!line) continue;
        line->setFont(font);
        // The field goes back to its full width before measuring; otherwise the narrow width left
        // by the last call would limit the new text.
        line->setWidth(end);
        line->setText(Resources::getText(kLineKeys[i]));
        const float w = std::ceil(line->textBounds().width);
        // The field shrinks to its text and moves so that its right end stays at 383: a text 200
        // wide is placed at x = 183.
        line->setWidth(w);
        line->setX(end - w);
    }
    if (!buttons_.empty()) buttons_[0]->setText(Resources::getText("MAGIC_HINT_BUTTON"));
}

void MagicHintDialog::onLangChanged() {
    GameWindow::onLangChanged();
    if (!mainGroup_) return;
    setTexts();
    adjustWindow();
}

void MagicHintDialog::destroy() {
    // Holds a reference for the whole call, since clearing the slot at the end may drop the last
    // one.
    auto keep = self<MagicHintDialog>();
    // Taken down at once if it is still up, so that nothing of it stays over the battle.
    if (isShown()) finalize();
    GameWindow::destroy();
    mobFrames_ = {};
    mobPictures_ = {};
    lines_ = {};
    icons_ = {};
    lineGroups_ = {};
    // The slot is cleared just when it still holds this window; by now it may be empty, as when
    // resetInstance() is the caller, or hold another window.
    if (instance().get() == this) instance().reset();
}

}  // namespace td::game::ui
