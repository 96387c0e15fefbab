/*
 * Lays out three tiles and pairs each with an upgrade tree of its own. show opens the page on tile
 * 95, and a tapped tile calls select, which drops the pending undo and the old tree before it
 * shows the new one.
 */
#include "td/menu2/upgrades/Base.h"

#include <cmath>

#include "platform/text/TextField.h"
#include "td/menu2/upgrades/Type2Ups.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/wiki/TowerButton.h"
#include "td/parser/ConfigParser.h"

namespace td::menu2::upgrades {

Base::Base() {
    titleLabel_ = "UPGRADES_BASE";
    // The three arrays are read in step: tile 9 is a tower with base 190.
    const std::uint32_t ids[] = {95, 9, 8};
    const std::uint32_t types[] = {parser::ConfigParser::BASE_TYPE, parser::ConfigParser::TOWER_TYPE,
                                   parser::ConfigParser::TOWER_TYPE};
    const std::uint32_t bases[] = {180, 190, 170};
    for (std::size_t i = 0; i < 3; ++i) {
        auto tile = wiki::TowerButton::create(ids[i], [this](std::uint32_t t) { select(t); });
        // The row is centred in 768: (768 - 222 - 10) / 2 = 268, so the tiles start at 268, 347
        // and 426.
        tile->setPosition(std::round((768.f - 3.f * 74.f - 2.f * 5.f) / 2.f + 79.f * static_cast<float>(i)),
                          133.f);
        addChild(tile);
        buttons_.push_back(tile);
        pages_.push_back(std::make_shared<Type2Ups>(ids[i], types[i], bases[i]));
    }
}

void Base::show() {
    select(95);
}

void Base::select(std::uint32_t id) {
    // Keeps the page alive until select returns.
    auto keep = self<Base>();
    selectedId_ = id;
    if (pageTitle_->parent() != this) addChild(pageTitle_);
    UpgradePanel::getInstance()->dropUndo();
    for (const auto& tree : pages_)
        if (tree->parent() == this) removeChild(tree.get());
    activate(UINT32_MAX);
    showTree(id);
}

}  // namespace td::menu2::upgrades
