/*
 * Builds the notice once with its price row and two buttons; init() then sets the missing amount
 * and the way to the shop, and may be called again to replace both.
 */
#include "td/menu2/shop/NeedDialog.h"

#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::shop {

NeedDialog::NeedDialog() : GameWindow(utils::TextUtils::ALL) {
    pausable_ = false;
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("NEED_TITLE")));
    mainGroup_->addChild(createPrice(true, WIDTH));
    mainGroup_->addChild(createButtons(2, {"NEED_BUY", "NEED_QUIT"},
                                       {[this] { pressBuy(); }, [this] { pressQuit(); }}, WIDTH));
    adjustWindow();
}

void NeedDialog::init(std::uint32_t missing, std::function<void()> toShop) {
    missing_ = missing;
    toShop_ = std::move(toShop);
    setRubyPrice(missing);
    adjustWindow();
}

void NeedDialog::pressBuy() {
    hide();
    // Runs from a copy: should the call lead to destroy(), which empties toShop_, the function
    // being run stays alive. An empty one is skipped.
    if (auto toShop = toShop_) toShop();
}

void NeedDialog::pressQuit() {
    hide();
}

void NeedDialog::onLangChanged() {
    setTitle(Resources::getText("NEED_TITLE"));
    buttons_[0]->setText(Resources::getText("NEED_BUY"));
    buttons_[1]->setText(Resources::getText("NEED_QUIT"));
    GameWindow::onLangChanged();
    adjustWindow();
}

void NeedDialog::destroy() {
    toShop_ = nullptr;
    GameWindow::destroy();
}

}  // namespace td::menu2::shop
