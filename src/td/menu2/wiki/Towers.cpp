/*
 * Shows the towers and keeps the last tower and level in step with the description panel. The
 * panel reports each level it shows through a callback, so a tap on a level toggle there also
 * updates lastLevel_ here.
 */
#include "td/menu2/wiki/Towers.h"

#include "td/menu2/wiki/TowerButton.h"
#include "td/menu2/wiki/WikiDescription.h"

namespace td::menu2::wiki {

Towers::Towers() : WikiMenuPage(0) {
    titleLabel_ = "WIKI_TOWERS";
    auto pick = [this](std::uint32_t id) { select(id); };
    std::vector<std::shared_ptr<WikiButton>> basic, advanced;
    for (std::uint32_t id : {0u, 1u, 2u, 96u, 3u}) basic.push_back(TowerButton::create(id, pick));
    for (std::uint32_t id : {4u, 5u, 6u, 7u}) advanced.push_back(TowerButton::create(id, pick));
    tiles_ = basic;
    tiles_.insert(tiles_.end(), advanced.begin(), advanced.end());
    addRow("WIKI_BASIC_TOWERS", basic, 500.f);
    addRow("WIKI_ADVANCED_TOWERS", advanced, 660.f);
    WikiDescription::getInstance()->setTowerLevelCallback(
        [this](std::uint32_t level) { setLastLevel(level); });
}

void Towers::select(std::uint32_t id) {
    activate(id);
    // Tapping the same tower again keeps its level, while another tower starts at level 0.
    if (id != lastId_) {
        lastId_ = id;
        lastLevel_ = 0;
    }
    WikiDescription::getInstance()->selectTower(id, lastLevel_);
}

void Towers::dropSelection() {
    lastId_ = 0;
    // select() resets the level only when the id changes, so it must be cleared here in case tower
    // 0 was already the last one.
    lastLevel_ = 0;
    select(0);
}

void Towers::selectbyIdAndLevel(std::uint32_t id, std::uint32_t level) {
    activate(id);
    lastId_ = id;
    lastLevel_ = level;
    WikiDescription::getInstance()->selectTower(id, level);
}

}  // namespace td::menu2::wiki
