/*
 * Offers a paid continue after a defeat. init sets the price, show opens the dialog to a new
 * answer, and a press records the choice in pausable_ and hides the window. finalize then passes
 * that choice to the parent Single, as saveMe or gameOver.
 */
#include "td/game/ui/SaveMeDialog.h"

#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/game/ui/BattleLinks.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

SaveMeDialog::SaveMeDialog() : GameWindow(TextUtils::GAME) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    mainGroup_->addChild(createDescription(WIDTH));
    mainGroup_->addChild(createPrice(true, WIDTH));
    mainGroup_->addChild(createButtons(2, {"SAVE_ME_RESTORE", "SAVE_ME_QUIT"},
                                       {[this] { pressRestore(); }, [this] { pressQuit(); }}, WIDTH));
    setTexts();
    // Zero only fills the price line for the first layout; init sets the real price and fits the
    // window again.
    setRubyPrice(0);
    adjustWindow();
}

SaveMeDialog::~SaveMeDialog() = default;

void SaveMeDialog::init(std::uint32_t cost) {
    pausable_ = true;
    cost_ = cost;
    setRubyPrice(cost);
    adjustWindow();
}

void SaveMeDialog::show() {
    answered_ = false;
    GameWindow::show();
}

void SaveMeDialog::pressRestore() {
    if (answered_) return;
    auto& wallet = RubyManager::getInstance();
    if (wallet.isEnought(cost_)) {
        // Marked before the charge, so a second tap while the window is closing returns at the top
        // and cannot pay twice.
        answered_ = true;
        pausable_ = true;
        wallet.increase(-static_cast<std::int32_t>(cost_), "save_me", "game");
        hide();
        return;
    }
    // The offer stays open over the paused battle; the player taps again after buying.
    if (auto game = parent() ? parent()->self<Single>() : nullptr)
        if (auto& shop = BattleLinks::get().shop) shop(*game, cost_);
}

void SaveMeDialog::pressQuit() {
    if (answered_) return;
    answered_ = true;
    pausable_ = false;
    hide();
}

void SaveMeDialog::finalize() {
    // The parent is read before the base class finalizes, as the window may be detached by then;
    // keep holds the dialog alive until pausable_ has been read.
    auto keep = self<SaveMeDialog>();
    auto game = parent() ? parent()->self<Single>() : nullptr;
    GameWindow::finalize();
    if (!game) return;
    if (pausable_)
        game->saveMe();
    else
        game->gameOver();
}

void SaveMeDialog::setTexts() {
    setTitle(Resources::getText("SAVE_ME_TITLE"));
    setDescr(Resources::getText("SAVE_ME_TEXT"));
    if (buttons_.size() == 2) {
        buttons_[0]->setText(Resources::getText("SAVE_ME_RESTORE"));
        buttons_[1]->setText(Resources::getText("SAVE_ME_QUIT"));
    }
}

void SaveMeDialog::onLangChanged() {
    GameWindow::onLangChanged();
    if (!mainGroup_) return;
    setTexts();
    adjustWindow();
}

}  // namespace td::game::ui
