/*
 * Runs one reusable message window. build makes its pieces once; after that initLabel or init
 * stores the text keys and passes the rest to fill, which sets the texts, the button and the
 * function and lays the window out again. Dismissing it goes through hide, which runs the stored
 * function.
 */
#include "td/menu2/shop/ShopDialog.h"

#include "platform/ui/LayoutGroup.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"

namespace td::menu2::shop {

ShopDialog::ShopDialog(std::uint32_t textType) : GameWindow(textType) {}

ShopDialog::~ShopDialog() = default;

void ShopDialog::build() {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    mainGroup_->addChild(createDescription(WIDTH));
    // The dialog owns its button, so a strong pointer in the button's function would keep both
    // alive for good.
    std::weak_ptr<ShopDialog> weak = self<ShopDialog>();
    mainGroup_->addChild(createButtons(1, {"SHOP_DIALOG_RESUME"}, {[weak] {
                                           if (auto d = weak.lock()) d->hide();
                                       }},
                                       WIDTH));
    layOut();
}

void ShopDialog::fill(const std::string& body, bool hasButton, std::function<void()> func, bool pausable) {
    func_ = std::move(func);
    pausable_ = pausable;
    hasButton_ = hasButton;
    setTitle(Resources::getText(titleLabel_));
    setDescr(body);
    if (!buttons_.empty()) buttons_[0]->setText(Resources::getText(buttonLabel_));
    // Without a button the group leaves the main group altogether instead of only turning
    // invisible, and it is added again only if it is not there already.
    if (buttonGroup_) {
        buttonGroup_->setVisible(hasButton);
        if (hasButton && buttonGroup_->parent() != mainGroup_.get())
            mainGroup_->addChild(buttonGroup_);
        else if (!hasButton)
            buttonGroup_->removeFromParent();
    }
    layOut();
}

void ShopDialog::initLabel(const std::string& titleLabel, const std::string& textLabel,
                           const std::string& buttonLabel, bool hasButton, std::function<void()> func,
                           bool pausable) {
    titleLabel_ = titleLabel;
    textLabel_ = textLabel;
    buttonLabel_ = buttonLabel;
    fill(Resources::getText(textLabel), hasButton, std::move(func), pausable);
}

void ShopDialog::init(const std::string& titleLabel, const std::string& text, const std::string& buttonLabel,
                      bool hasButton, std::function<void()> func, bool pausable) {
    titleLabel_ = titleLabel;
    // A key left from an earlier initLabel would make the next language change overwrite the ready
    // text.
    textLabel_.reset();
    buttonLabel_ = buttonLabel;
    fill(text, hasButton, std::move(func), pausable);
}

void ShopDialog::layOut() {
    if (mainGroup_) deepValidate(*mainGroup_);
    adjustWindow();
}

// The window closes before the function runs, so the function may show it again. func_ is not
// cleared here and runs at every hide until fill or destroy replaces it.
void ShopDialog::hide() {
    GameWindow::hide();
    if (func_) {
        auto func = func_;  // the function may fill this window anew
        func();
    }
}

// A message without a button ignores the back key and stays until code calls hide.
void ShopDialog::onBackTriggered() {
    if (hasButton_) hide();
}

void ShopDialog::onLangChanged() {
    GameWindow::onLangChanged();
    if (!titleLabel_.empty()) setTitle(Resources::getText(titleLabel_));
    if (textLabel_) setDescr(Resources::getText(*textLabel_));
    if (!buttons_.empty()) buttons_[0]->setText(Resources::getText(buttonLabel_));
    layOut();
}

void ShopDialog::destroy() {
    func_ = nullptr;
    GameWindow::destroy();
}

}  // namespace td::menu2::shop
