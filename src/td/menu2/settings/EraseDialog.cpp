/*
 * Asks for confirmation and, on "ERASE_YES", clears the progress and brings the open menu up to
 * date. The constructor creates the parts and leaves the wording to setTexts, which also serves
 * language changes. Both answers close the dialog.
 */
#include "td/menu2/settings/EraseDialog.h"

#include "Main.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/achievs/GameServicesHandler.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::settings {

EraseDialog::EraseDialog() : GameWindow(utils::TextUtils::MENU) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    mainGroup_->addChild(createDescription(WIDTH));
    mainGroup_->addChild(createDescription2(WIDTH));
    mainGroup_->addChild(
        createButtons(2, {"ERASE_NO", "ERASE_YES"}, {[this] { hide(); }, [this] { erase(); }}, WIDTH));
    setTexts();
}

// Relies on the order given to createButtons: index 0 is the refusal, index 1 the confirmation.
void EraseDialog::setTexts() {
    setTitle(Resources::getText("MENU_SETTINGS_CLEAR_PROGRESS"));
    setDescr(Resources::getText("ERASE_TEXT"));
    setDescr2(Resources::getText("ERASE_TEXT2"));
    buttons_[0]->setText(Resources::getText("ERASE_NO"));
    buttons_[1]->setText(Resources::getText("ERASE_YES"));
    adjustWindow();
}

void EraseDialog::erase() {
    hide();
    auto& profiles = profile::ProfileHandler::getInstance();
    // Profile 0 is selected before erase(), and the menu is refreshed last, so it redraws from the
    // cleared state.
    profiles.select(0);
    profiles.erase();
    achievs::GameServicesHandler::getInstance().reset();
    if (auto main = Main::getInstance())
        if (auto menu = main->getMenu())
            if (auto shell = menu->getMenu2()) shell->refresh();
}

void EraseDialog::onLangChanged() {
    GameWindow::onLangChanged();
    setTexts();
}

}  // namespace td::menu2::settings
