/*
 * Builds the window once and then keeps its bottle row in step with the energy handler. show()
 * puts refresh() on the main clock, and stopTicking() takes it off again from hide(), destroy()
 * and the destructor. Quitting hides the window and calls Single::quit(). Restarting goes through
 * BattleLinks: to the level dialog with this window hidden or, without energy, to the energy
 * window with this one still open.
 */
#include "td/game/ui/FailDialog.h"

#include <algorithm>

#include "Main.h"
#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/ui/BattleLinks.h"
#include "td/game/ui/DialogParts.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/EnergyHandler.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

FailDialog::FailDialog() : GameWindow(TextUtils::GAME) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    mainGroup_->addChild(createDescription(WIDTH));
    for (std::uint32_t i = 0; i < BOTTLES; ++i) {
        bottles_.push_back(Resources::getImage(Resources::COMMON_UI, Resources::bottle));
        broken_.push_back(Resources::getImage(Resources::COMMON_UI, Resources::bottleBroken));
    }
    auto plate = parts::piece(WIDTH, 110);
    auto back = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    back->setSmoothing(false);
    back->setWidth(350);
    back->setHeight(110);
    parts::centred(back);
    plate->addChild(back);
    bottleRow_ = parts::row(15);
    parts::centred(bottleRow_);
    plate->addChild(bottleRow_);
    mainGroup_->addChild(plate);
    mainGroup_->addChild(createButtons(2, {"FAIL_RESTART", "FAIL_QUIT"},
                                       {[this] { pressRestart(); }, [this] { pressQuit(); }}, WIDTH));
    setTexts();
    refresh();
    adjustWindow();
}

// The clock was given a raw this, so the entry has to be off it before the object goes, even when
// hide() never ran.
FailDialog::~FailDialog() {
    stopTicking();
}

void FailDialog::refresh() {
    if (!bottleRow_) return;
    // The meter may hold more than the row can show: 6 units count as 4 full bottles, while 1 unit
    // gives one full bottle and three broken ones.
    full_ = std::min(menu2::EnergyHandler::getInstance().getEnergy(), BOTTLES);
    bottleRow_->removeChildren();
    for (std::uint32_t i = 0; i < BOTTLES; ++i) bottleRow_->addChild(i < full_ ? bottles_[i] : broken_[i]);
    validateGroup(bottleRow_.get(), 1);
}

void FailDialog::show() {
    pausable_ = true;
    refresh();
    // The meter regains units in real time, so the bottles follow it while the battle is paused.
    if (auto main = Main::getInstance())
        if (auto clock = main->getEfm()) clock->addFunction(1, this, &FailDialog::refresh, true);
    GameWindow::show();
}

void FailDialog::stopTicking() {
    if (auto main = Main::getInstance())
        if (auto clock = main->getEfm()) clock->removeFunction(1, this, &FailDialog::refresh, true);
}

void FailDialog::hide() {
    stopTicking();
    GameWindow::hide();
}

void FailDialog::pressRestart() {
    // Keeps the window alive to the end of the call, since hiding it may drop the last other
    // reference. The battle is fetched before hide(), while the window still has its parent.
    auto keep = self<FailDialog>();
    auto game = parent() ? parent()->self<Single>() : nullptr;
    if (!game) return;
    if (menu2::EnergyHandler::getInstance().hasEnergy()) {
        // The level dialog takes the pause over.
        pausable_ = false;
        hide();
        if (auto& open = BattleLinks::get().levelDialog) open(*game);
    } else if (auto& open = BattleLinks::get().energyWindow) {
        open(*game);
    }
}

void FailDialog::pressQuit() {
    auto keep = self<FailDialog>();
    auto game = parent() ? parent()->self<Single>() : nullptr;
    pausable_ = true;
    hide();
    if (game) game->quit();
}

void FailDialog::setTexts() {
    setTitle(Resources::getText("FAIL_TITLE"));
    setDescr(Resources::getText("FAIL_TEXT"));
    if (buttons_.size() == 2) {
        buttons_[0]->setText(Resources::getText("FAIL_RESTART"));
        buttons_[1]->setText(Resources::getText("FAIL_QUIT"));
    }
}

void FailDialog::onLangChanged() {
    GameWindow::onLangChanged();
    if (!mainGroup_) return;
    setTexts();
    adjustWindow();
}

void FailDialog::destroy() {
    GameWindow::destroy();
    stopTicking();
    bottles_.clear();
    broken_.clear();
    // With the row gone, a late refresh() returns at once instead of reading the emptied bottle
    // lists.
    bottleRow_.reset();
}

}  // namespace td::game::ui
