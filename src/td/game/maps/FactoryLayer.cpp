/*
 * Feeds the shared tower layer its silver-mine data: cells from the map record, starting objects
 * from the level's mode.
 */
#include "td/game/maps/FactoryLayer.h"

#include "td/parser/LevelTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModeTemplate.h"

namespace td::game::maps {

void FactoryLayer::initBaseCells() {
    // Cleared first, so a map without factory cells keeps none from before.
    baseCells_.clear();
    if (template_ && template_->getFactoryCells()) baseCells_ = *template_->getFactoryCells();
}

void FactoryLayer::specialInit() {
    addObjects();
}

std::optional<std::vector<std::uint32_t>> FactoryLayer::getPreObjects() const {
    auto mode = level_ ? level_->getMode() : nullptr;
    if (!mode) return std::nullopt;
    return mode->getMineObjects();
}

}  // namespace td::game::maps
