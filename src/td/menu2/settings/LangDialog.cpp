/*
 * Shows the supported languages as a grid of toggle buttons and switches the game's language when
 * the selection changes. codes_ and the items of langGroup_ are filled in the same order, so an
 * index into one is valid for the other. A selection raises CHANGE, onSelect turns the index into
 * a code and LangManager does the switch. onLangChanged then renews only the title and the close
 * button, as the language names do not depend on the current language.
 */
#include "td/menu2/settings/LangDialog.h"

#include <algorithm>

#include "Constants.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/TiledColumnsLayout.h"
#include "platform/ui/ToggleGroup.h"
#include "td/LangManager.h"
#include "td/Languages.h"
#include "td/Resources.h"
#include "td/common/ui/ToggleButton.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::settings {

using utils::TextUtils;

namespace {

constexpr float kButtonWidth = 173;

std::shared_ptr<platform::Sprite> skin(std::uint32_t textType, const std::string& code, bool selected) {
    auto look = platform::Sprite::create();
    auto back = Resources::getImage(Resources::COMMON_UI, selected ? "langButtonOn" : "langButton");
    back->setWidth(kButtonWidth);
    look->addChild(back);
    // The font is adapted to the button's own language, not the current one, so that each name is
    // drawn with a font meant for its script.
    auto name = TextUtils::createTextField(
        textType, 0, 0, selected ? 0x5DD065 : 0xCCCCCC, Languages::getName(code), 18, kButtonWidth, "center",
        TextUtils::adaptFont("jura", code), static_cast<int>(back->height()), true);
    name->setWordWrap(false);
    name->setAutoScale(true);
    look->addChild(name);
    return look;
}

// The button of the current language; Indonesian is served by the "in" button whichever of
// its two codes the game runs under.
std::string buttonCode(std::string code) {
    // Without this mapping a game running under "id" would find no button to select, and picking
    // "in" would count as a change.
    if (code == "id") code = "in";
    return code;
}

}  // namespace

LangDialog::LangDialog() : GameWindow(TextUtils::MENU) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("LANG_TITLE")));
    auto layout = std::make_shared<platform::TiledColumnsLayout>();
    layout->setGap(5.f);
    codes_ = Languages::SUPPORTED_LANGS();
    // Rounds up to fill two columns: 13 languages need (13 + 1) / 2 = 7 rows, the last one half
    // empty.
    layout->setRequestedRowCount(static_cast<int>((codes_.size() + 1) / 2));
    auto grid = platform::LayoutGroup::create(layout);
    langGroup_ = platform::ToggleGroup::create();
    for (const auto& code : codes_) {
        auto button = std::make_shared<common::ui::ToggleButton>();
        button->setName(code);
        button->setUpSkin(skin(textType_, code, false));
        button->setSelectedUpSkin(skin(textType_, code, true));
        langGroup_->addItem(button);
        grid->addChild(button);
    }
    auto gridGroup = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    gridGroup->setWidth(WIDTH);
    platform::LayoutData::setAnchors(grid, getHCLayoutData());
    gridGroup->addChild(grid);
    mainGroup_->addChild(gridGroup);
    mainGroup_->addChild(createButtons(1, {"LANG_CLOSE"}, {[this] { hide(); }}, WIDTH));
    // The selection is set before anyone listens, so building the dialog changes no language.
    const auto current = std::find(codes_.begin(), codes_.end(), buttonCode(Constants::LANG));
    if (current != codes_.end()) langGroup_->setSelectedIndex(static_cast<int>(current - codes_.begin()));
    // The address of changeKey_ identifies this listener; destroy passes the same address to
    // remove it.
    langGroup_->addEventListener(platform::Event::CHANGE, &changeKey_,
                                 [this](platform::Event&) { onSelect(); });
    adjustWindow();
}

// The index is checked on both sides, as it is -1 when the group has been released.
std::string LangDialog::selectedCode() const {
    const int i = langGroup_ ? langGroup_->selectedIndex() : -1;
    return i >= 0 && i < static_cast<int>(codes_.size()) ? codes_[static_cast<std::size_t>(i)]
                                                         : std::string();
}

void LangDialog::choose(const std::string& code) {
    // A code that is not offered leaves the selection as it was.
    const auto it = std::find(codes_.begin(), codes_.end(), code);
    if (it != codes_.end()) langGroup_->setSelectedIndex(static_cast<int>(it - codes_.begin()));
}

void LangDialog::onSelect() {
    const std::string code = selectedCode();
    // Nothing selected, or the running language selected again, must not start a switch.
    if (code.empty() || code == buttonCode(Constants::LANG)) return;
    LangManager::getInstance()->changeLang(code);
}

void LangDialog::onLangChanged() {
    GameWindow::onLangChanged();
    setTitle(Resources::getText("LANG_TITLE"));
    buttons_[0]->setText(Resources::getText("LANG_CLOSE"));
    adjustWindow();
}

void LangDialog::destroy() {
    // The listener captures this, so it is taken off before the group is let go; the null check
    // covers a group already released.
    if (langGroup_) langGroup_->removeEventListener(platform::Event::CHANGE, &changeKey_);
    langGroup_.reset();
    GameWindow::destroy();
}

}  // namespace td::menu2::settings
