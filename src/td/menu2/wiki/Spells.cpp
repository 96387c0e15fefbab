/*
 * Builds two rows of tiles, base structures above spells, whose taps all lead to the same
 * select(). There the id alone decides which description is shown.
 */
#include "td/menu2/wiki/Spells.h"

#include "td/game/spells/SpellUtils.h"
#include "td/menu2/wiki/SpellButton.h"
#include "td/menu2/wiki/TowerButton.h"
#include "td/menu2/wiki/WikiDescription.h"

namespace td::menu2::wiki {

Spells::Spells() : WikiMenuPage(9) {
    titleLabel_ = "WIKI_WEAPON";
    auto pick = [this](std::uint32_t id) { select(id); };
    std::vector<std::shared_ptr<WikiButton>> base, spells;
    for (std::uint32_t id : {9u, 95u, 8u}) base.push_back(TowerButton::create(id, pick));
    for (std::uint32_t id : {32u, 31u, 30u}) spells.push_back(SpellButton::create(id, pick));
    // tiles_ holds both rows, because activate() gets only an id and no row.
    tiles_ = base;
    tiles_.insert(tiles_.end(), spells.begin(), spells.end());
    addRow("WIKI_BASE", base, 500.f);
    addRow("WIKI_WEAPON", spells, 660.f);
}

void Spells::select(std::uint32_t id) {
    activate(id);
    lastId_ = id;
    // Unlike the enemies tab, this one does not ask the profile before it shows a description.
    if (game::spells::SpellUtils::isSpell(id))
        WikiDescription::getInstance()->selectSpell(id);
    else
        WikiDescription::getInstance()->selectBaseTower(id);
}

}  // namespace td::menu2::wiki
