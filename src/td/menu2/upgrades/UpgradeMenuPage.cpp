/*
 * Holds what the tabs share: a title, a list of tiles and a list of trees matched by index.
 * Derived pages fill both lists in their constructors and call showTree from select; init then
 * refreshes states and positions, and changeLang renews the texts.
 */
#include "td/menu2/upgrades/UpgradeMenuPage.h"

#include <cmath>

#include "Constants.h"
#include "platform/text/TextField.h"
#include "td/menu2/upgrades/UpgradePage.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/upgrades/UpgradeUtils.h"
#include "td/menu2/wiki/WikiButton.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::upgrades {

using utils::TextUtils;

UpgradeMenuPage::UpgradeMenuPage() {
    pageTitle_ = TextUtils::createTextField(TextUtils::MENU, 0, 287, TextUtils::WHITE, "", 21, 768, "center");
    placeTitle();
}

UpgradeMenuPage::~UpgradeMenuPage() = default;

void UpgradeMenuPage::placeTitle() {
    if (pageTitle_) pageTitle_->setY(Constants::LANG == "th" ? 277.f : 287.f);
}

void UpgradeMenuPage::init() {
    for (const auto& tree : pages_) {
        tree->init();
        // Centres the tree by its own width: one 380 wide goes to x = 194.
        tree->setX(std::round((768.f - tree->pageWidth()) / 2.f));
    }
    for (const auto& tile : buttons_) tile->init();
}

void UpgradeMenuPage::changeLang() {
    for (const auto& tree : pages_) tree->changeLang();
    if (!pageTitle_) return;
    pageTitle_->setText(UpgradeUtils::getPageStr(selectedId_));
    pageTitle_->setFont(TextUtils::adaptFont("jura"));
    placeTitle();
}

void UpgradeMenuPage::destroy() {
    MenuPage::destroy();
    // Only a tree on display is a child of the page, so the trees are destroyed through the list.
    for (const auto& tree : pages_) tree->destroy();
    for (const auto& tile : buttons_) tile->destroy();
    pages_.clear();
    buttons_.clear();
}

// Stops at the shorter list, so a tile without a tree gives null.
std::shared_ptr<UpgradePage> UpgradeMenuPage::treeOf(std::uint32_t id) const {
    for (std::size_t i = 0; i < pages_.size() && i < buttons_.size(); ++i)
        if (buttons_[i]->getId() == id) return pages_[i];
    return nullptr;
}

void UpgradeMenuPage::activate(std::uint32_t id) {
    for (const auto& tile : buttons_) tile->setActive(tile->getId() == id);
}

void UpgradeMenuPage::showTree(std::uint32_t id) {
    auto tree = treeOf(id);
    if (!tree) return;
    auto panel = UpgradePanel::getInstance();
    // The panel learns the tree before tree->select() shows the first node in it. Without a tree
    // the method has already returned, leaving title and panel as they were.
    panel->setPage(tree);
    activate(id);
    tree->select();
    addChild(tree);
    pageTitle_->setText(tree->getTitle());
}

}  // namespace td::menu2::upgrades
