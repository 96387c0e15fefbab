/*
 * Puts the level or mode skins on a toggle. The skin name joins a prefix and the number, so level
 * 1 loads "lvl1" and "lvl1On", or "supply1" and "supply1On" once setTower() has been given the
 * supply tower.
 */
#include "td/menu2/wiki/LevelButton.h"

#include <string>

#include "platform/display/Image.h"
#include "td/Resources.h"

namespace td::menu2::wiki {

namespace {
constexpr std::uint32_t SUPPLY_ID = 3;
}

LevelButton::LevelButton(std::uint32_t level) : level_(level) {
    setSkins();
}

LevelButton::~LevelButton() = default;

void LevelButton::setSkins() {
    const std::string name = (supply_ ? "supply" : "lvl") + std::to_string(level_);
    setUpSkin(Resources::getImage(Resources::COMMON_UI, name));
    setSelectedUpSkin(Resources::getImage(Resources::COMMON_UI, name + "On"));
    invalidate();
}

void LevelButton::setChecked(bool checked) {
    setSelected(checked);
}

void LevelButton::setTower(std::uint32_t towerId) {
    const bool supply = towerId == SUPPLY_ID;
    // Skins are loaded again only when the prefix changes.
    if (supply == supply_) return;
    supply_ = supply;
    setSkins();
}

}  // namespace td::menu2::wiki
