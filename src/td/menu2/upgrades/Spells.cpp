/*
 * Builds three weapon tiles with a tree each and swaps one selection for another. A tapped tile
 * calls select, which clears the old tree, title and panel, has showTree put up the new tree, and
 * adds the title and the shared panel last.
 */
#include "td/menu2/upgrades/Spells.h"

#include <cmath>

#include "platform/text/TextField.h"
#include "td/menu2/upgrades/Type2Ups.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/wiki/SpellButton.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::upgrades {

namespace {
// Left edge of tile i in a centred row of n tiles, 74 wide and 5 apart. For n = 3 the row is 3 *
// 74 + 2 * 5 = 232 wide, so the tiles start at 268, 347 and 426.
float rowX(std::size_t i, std::size_t n) {
    return std::round((768.f - 74.f * static_cast<float>(n) - 5.f * static_cast<float>(n - 1)) / 2.f +
                      79.f * static_cast<float>(i));
}
}  // namespace

Spells::Spells() {
    titleLabel_ = "UPGRADES_WEAPON";
    const std::uint32_t ids[] = {32, 31, 30};
    const std::uint32_t bases[] = {160, 150, 140};
    for (std::size_t i = 0; i < 3; ++i) {
        auto tile = wiki::SpellButton::create(ids[i], [this](std::uint32_t t) { select(t); });
        tile->setPosition(rowX(i, 3), 133.f);
        addChild(tile);
        buttons_.push_back(tile);
        pages_.push_back(std::make_shared<Type2Ups>(ids[i], parser::ConfigParser::SPELL_TYPE, bases[i]));
    }
}

void Spells::show() {
    if (profile::ProfileHandler::getInstance().hasObject(32))
        select(32);
    else
        dropSelection();
}

void Spells::select(std::uint32_t id) {
    auto keep = self<Spells>();
    selectedId_ = id;
    dropSelection();
    showTree(id);
    addChild(pageTitle_);
    // The panel hangs on the parent, not on this page, so dropSelection detaches it with
    // removeFromParent.
    if (parent()) parent()->addChild(UpgradePanel::getInstance());
}

void Spells::dropSelection() {
    auto panel = UpgradePanel::getInstance();
    panel->dropUndo();
    panel->removeFromParent();
    for (const auto& tree : pages_)
        if (tree->parent() == this) removeChild(tree.get());
    // No tile has this id, so all go inactive; showTree has to run later to mark the chosen one.
    activate(UINT32_MAX);
    if (pageTitle_ && pageTitle_->parent() == this) removeChild(pageTitle_.get());
}

}  // namespace td::menu2::upgrades
