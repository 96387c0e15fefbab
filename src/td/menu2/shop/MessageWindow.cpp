/*
 * Builds a window with one closing button that gets its texts only when initLabel() stores three
 * text keys; setTexts() then looks them up, and does so again when the language changes.
 */
#include "td/menu2/shop/MessageWindow.h"

#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"

namespace td::menu2::shop {

MessageWindow::MessageWindow(std::uint32_t textType) : GameWindow(textType) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    mainGroup_->addChild(createDescription(WIDTH));
    mainGroup_->addChild(createButtons(1, {""}, {[this] { hide(); }}, WIDTH));
    adjustWindow();
}

void MessageWindow::initLabel(std::string title, std::string text, std::string button) {
    title_ = std::move(title);
    text_ = std::move(text);
    button_ = std::move(button);
    setTexts();
}

void MessageWindow::onLangChanged() {
    GameWindow::onLangChanged();
    setTexts();
}

void MessageWindow::setTexts() {
    setTitle(Resources::getText(title_));
    setDescr(Resources::getText(text_));
    buttons_[0]->setText(Resources::getText(button_));
    // Comes after the texts, so the window is laid out around the new ones.
    adjustWindow();
}

}  // namespace td::menu2::shop
