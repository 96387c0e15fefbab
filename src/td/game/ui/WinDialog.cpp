/*
 * Builds a window with three stars, two bonus rows, a total under a thin line and two buttons, and
 * shows the figures handed to init(). The star images are made once, and fillStars() picks from
 * them by score_. The enemy label's width depends on the rest of its row, so fitEnemyLabel() has
 * to run after a change to that label or to the gold figures, and adjustWindow() after that. Both
 * buttons hide the window before they call the battle.
 */
#include "td/game/ui/WinDialog.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/ui/DialogParts.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

namespace {

constexpr float ROW_WIDTH = 405, ENEMY_LABEL_WIDTH = 106;
constexpr std::uint32_t LABEL_SIZE = 30, LINE = 48;

std::shared_ptr<platform::Image> icon(std::string_view name) {
    return Resources::getImage(Resources::COMMON_UI, name);
}

}  // namespace

WinDialog::WinDialog() : GameWindow(TextUtils::GAME) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("WIN_TITLE")));

    // Each place keeps both of its looks, so fillStars() only swaps children and loads nothing.
    for (std::uint32_t i = 0; i < IMAGE_COUNT; ++i) {
        stars_.push_back(icon(Resources::starBig));
        starsOff_.push_back(icon(Resources::starBigOff));
    }
    auto starPiece = parts::piece(WIDTH);
    starRow_ = parts::row(8);
    parts::centred(starRow_);
    starPiece->addChild(starRow_);
    mainGroup_->addChild(starPiece);

    // Labels have a fixed width and shrink a text that is too long for it.
    const auto label = [this](float w) {
        auto f = TextUtils::createTextField(textType_, 0, 0, TextUtils::NEW_GREY, "", LABEL_SIZE, w, "right",
                                            "jura", LINE);
        f->setAutoScale(true);
        return f;
    };
    const auto number = [this](std::uint32_t color) {
        return TextUtils::createTextField(textType_, 0, 0, color, "0", LABEL_SIZE, 0, "left", "jura", 0,
                                          true);
    };
    enemyLabel_ = label(ENEMY_LABEL_WIDTH);
    goldAmount_ = number(TextUtils::NEW_GREY);
    goldRubies_ = number(TextUtils::WHITE);
    defenseLabel_ = label(254);
    levelRubies_ = number(TextUtils::WHITE);
    totalLabel_ = label(254);
    total_ = number(TextUtils::WHITE);

    auto block = parts::column(10);
    // Aligns the items to the right edge of a piece ROW_WIDTH wide, so that the rows end at one
    // edge. The inner row is returned for measuring, which only the enemy row needs.
    const auto bonusRow = [&](std::vector<std::shared_ptr<platform::DisplayObject>> items) {
        auto p = parts::piece(ROW_WIDTH);
        auto r = parts::row(5);
        for (auto& item : items) r->addChild(item);
        parts::rightAligned(r);
        p->addChild(r);
        block->addChild(p);
        return r;
    };
    enemyRow_ = bonusRow(
        {enemyLabel_, icon(Resources::iconGold), goldAmount_, icon(Resources::iconRuby), goldRubies_});
    bonusRow({defenseLabel_, icon(Resources::iconRuby), levelRubies_});
    // The title's background picture, pressed to 380 by 3, serves as the line above the total.
    auto line = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    line->setSmoothing(false);
    line->setWidth(380);
    line->setHeight(3);
    block->addChild(line);
    bonusRow({totalLabel_, icon(Resources::iconRuby), total_});
    auto blockPiece = parts::piece(WIDTH);
    parts::centred(block);
    blockPiece->addChild(block);
    mainGroup_->addChild(blockPiece);

    mainGroup_->addChild(createButtons(2, {"WIN_CONTINUE", "WIN_RESTART"},
                                       {[this] { pressContinue(); }, [this] { pressRestart(); }}, WIDTH));
    setTexts();
    fitEnemyLabel();
    fillStars();
    adjustWindow();
}

WinDialog::~WinDialog() = default;

// A score above 3 counts as 3. Gold 120 and rubies 30 show "120:" and 120 in the first row, 30 in
// the second and 150 as the total.
void WinDialog::init(std::uint32_t score, std::uint32_t gold, std::uint32_t rubies) {
    score_ = std::min(score, IMAGE_COUNT);
    goldAmount_->setText(std::to_string(gold) + ":");
    goldRubies_->setText(std::to_string(gold));
    levelRubies_->setText(std::to_string(rubies));
    // Added in 64 bits, so that two large 32-bit amounts cannot wrap around.
    total_->setText(std::to_string(static_cast<std::uint64_t>(gold) + rubies));
    fitEnemyLabel();
    fillStars();
    adjustWindow();
}

void WinDialog::fitEnemyLabel() {
    // The label is 106 wide at the least; a longer one takes what its row leaves free rather
    // than shrinking below a readable size.
    if (!enemyRow_) return;
    // Back to the least width first, so that subtracting it below leaves exactly the rest of the
    // row. A row measuring 300 has a rest of 194, and the label gets 405 - 194 = 211; one
    // measuring 420 has a rest of 314, and as 405 - 314 = 91 is too little, the label stays at
    // 106.
    enemyLabel_->setWidth(ENEMY_LABEL_WIDTH);
    // The layout has to run now, since the width read next must reflect the label's new width and
    // the current figures.
    enemyRow_->invalidate();
    enemyRow_->validate();
    const float rest = enemyRow_->actualWidth() - ENEMY_LABEL_WIDTH;
    enemyLabel_->setWidth(std::max(ENEMY_LABEL_WIDTH, ROW_WIDTH - rest));
    validateGroup(enemyLabel_.get(), 2);
}

void WinDialog::fillStars() {
    if (!starRow_) return;
    // The vectors still own the images, so taking them out of the row does not destroy them. A
    // score of 2 then adds stars_[0], stars_[1] and starsOff_[2].
    starRow_->removeChildren();
    for (std::uint32_t i = 0; i < IMAGE_COUNT; ++i) starRow_->addChild(i < score_ ? stars_[i] : starsOff_[i]);
}

// keep holds the window until the method ends, and the battle is taken from the parent before
// hide(), while the window is still attached. Without a battle the press only closes the window.
void WinDialog::pressContinue() {
    auto keep = self<WinDialog>();
    auto game = parent() ? parent()->self<Single>() : nullptr;
    hide();
    if (game) game->quit();
}

// Needs the same hold and the same order as pressContinue().
void WinDialog::pressRestart() {
    auto keep = self<WinDialog>();
    auto game = parent() ? parent()->self<Single>() : nullptr;
    hide();
    if (game) game->restart();
}

// Leaves the widths as they are: the caller has to run fitEnemyLabel() and adjustWindow()
// afterwards.
void WinDialog::setTexts() {
    setTitle(Resources::getText("WIN_TITLE"));
    // No colon here, unlike the other two labels: it follows the gold amount, which init() writes
    // as "120:".
    enemyLabel_->setText(Resources::getText("WIN_ENEMY_BONUS"));
    defenseLabel_->setText(Resources::getText("WIN_DEFENSE_BONUS") + ":");
    totalLabel_->setText(Resources::getText("WIN_TOTAL") + ":");
    const std::string font = TextUtils::adaptFont("jura");
    for (auto& f : {enemyLabel_, defenseLabel_, totalLabel_}) f->setFont(font);
    if (buttons_.size() == 2) {
        buttons_[0]->setText(Resources::getText("WIN_CONTINUE"));
        buttons_[1]->setText(Resources::getText("WIN_RESTART"));
    }
}

// The figures and stars hold no translated text, so they stay as they are.
void WinDialog::onLangChanged() {
    GameWindow::onLangChanged();
    if (!mainGroup_) return;
    setTexts();
    fitEnemyLabel();
    adjustWindow();
}

// Once starRow_ and enemyRow_ are null, fillStars() and fitEnemyLabel() return at once. init()
// uses the text fields unchecked, so it belongs before this call.
void WinDialog::destroy() {
    GameWindow::destroy();
    stars_.clear();
    starsOff_.clear();
    starRow_.reset();
    enemyRow_.reset();
    enemyLabel_.reset();
    goldAmount_.reset();
    goldRubies_.reset();
    defenseLabel_.reset();
    levelRubies_.reset();
    totalLabel_.reset();
    total_.reset();
}

}  // namespace td::game::ui
