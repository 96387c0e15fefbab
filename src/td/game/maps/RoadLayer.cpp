#include "td/game/maps/RoadLayer.h"

#include <algorithm>

#include "td/SoundIds.h"
#include "td/game/IBreakable.h"
#include "td/game/StateHash.h"
#include "td/game/maps/GreenLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/spells/Mine.h"
#include "td/game/spells/MineField.h"
#include "td/game/spells/Rock.h"
#include "td/game/spells/RockHandler.h"
#include "td/game/spells/SpellUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/RealMineTemplate.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"

namespace td::game::maps {

std::function<void(std::uint32_t)>& RoadLayer::onSet() {
    static std::function<void(std::uint32_t)> hook;
    return hook;
}

void RoadLayer::setOnSet(std::function<void(std::uint32_t)> hook) {
    onSet() = std::move(hook);
    utils::Singletons::enrol(&RoadLayer::resetOnSet);
}

void RoadLayer::resetOnSet() {
    onSet() = nullptr;
}

void RoadLayer::init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    BuildingLayer::init(locId, std::move(level));
    baseCells_.clear();
    if (template_ && template_->getMineCells()) baseCells_ = *template_->getMineCells();
    if (cells_.empty()) {
        cells_.push_back(std::make_shared<Cells>(2, 2));
        cells_.push_back(std::make_shared<Cells>(4, 1));
    }
    breakingObjects_.clear();
    initCells();
    if (!field_) field_ = spells::MineField::getShared();
    addObjects();
}

void RoadLayer::handleObject(std::uint32_t id, std::uint32_t number) {
    // Only rocks stand on the road from the start; a pre-placed mine field places nothing.
    if (id != spells::SpellUtils::ROCK_ID) return;
    setPreObject(spells::RockHandler::getInstance().getRock(), number);
}

void RoadLayer::prepareSet(const Object& object, std::uint32_t index, bool free) {
    if (index != MINE) {
        BuildingLayer::prepareSet(object, index, free);
        return;
    }
    // A second cast gives up whatever is held first, and with it its unset mines.
    if (current_) cancel();
    if (!field_) field_ = spells::MineField::getShared();
    const auto& mine = parser::ConfigParser::getInstance().getMine();
    field_->realInit(mine ? mine->getNumber() : 0);
    BuildingLayer::prepareSet(field_, MINE, false);
}

void RoadLayer::move(const platform::Point& touch, std::uint32_t index) {
    auto cells = getCells(MINE);
    if (index != MINE || !cells || !current_ || current_ != field_) {
        BuildingLayer::move(touch, index);
        return;
    }
    bool anchored = !cells->getEntries().empty();
    Coordinate before = anchored ? cells->getEntries().front().center : Coordinate(0, 0);
    // The footprint follows the finger as for any held object (so that a cell freed meanwhile
    // is shown on it); the field itself stays at the map's origin, its mines on cell centres.
    BuildingLayer::move(touch, index);
    field_->setPosition(0, 0);
    bool moved = cells->getEntries().empty() || cells->getEntries().front().center.getX() != before.getX() ||
                 cells->getEntries().front().center.getY() != before.getY();
    if (!anchored || moved) field_->updatePos(*cells);
}

void RoadLayer::updateCells2(Cells& cells, double x, double y, bool onSet, bool solid) {
    bool mines = cells_.size() > MINE && &cells == cells_[MINE].get();
    BuildingLayer::updateCells2(cells, x, y, onSet, solid && !mines);
}

void RoadLayer::setObject(std::uint32_t index) {
    if (index == MINE) {
        if (current_ && current_ == field_) setMines();
        return;
    }
    auto cells = getCells(ROCK);
    // A rock on a free block costs one use; a refused drop costs nothing.
    if (current_ && cells && !cells->isBusy() && !free_) spells::RockHandler::getInstance().takeOne();
    BuildingLayer::setObject(index);
}

void RoadLayer::setMines() {
    index_ = MINE;
    GreenLayer::getInstance()->hide();
    sound::SoundManager::getInstance().playSound(SoundIds::mineSet);
    auto placed = field_->getMines();
    field_->release();
    if (!placed.empty()) field_->takeOne();
    if (auto cells = getCells(MINE)) {
        for (const auto& entry : cells->getEntries()) {
            auto found = std::find_if(placed.begin(), placed.end(), [&entry](const auto& mine) {
                return mine && mine->getX() == entry.center.getX() && mine->getY() == entry.center.getY();
            });
            if (found == placed.end()) continue;
            auto mine = *found;
            found->reset();
            auto free = std::find(emptyCells_.begin(), emptyCells_.end(), entry.number);
            if (free != emptyCells_.end()) emptyCells_.erase(free);
            if (!isBusyCell(entry.number)) markBusy(entry.number);
            objects_.push_back(mine);
            addToMap(mine);
            mine->startAnimation();
        }
    }
    // Mines that found no cell go back to the pool.
    field_->returnMines();
    removeFromMap(*field_);
    finishSet(nullptr);
    // A field dropped where no mine found a road cell has set nothing.
    if (!placed.empty() && onSet()) onSet()(MINE);
}

void RoadLayer::specialSet() {
    auto rock = std::dynamic_pointer_cast<spells::Rock>(current_);
    if (!rock) return;
    breakingObjects_.push_back(rock);
    rock->startBuilding();
    if (onSet()) onSet()(ROCK);
}

void RoadLayer::specialRemoveCurrent() {
    if (!current_) return;
    if (current_ == field_) {
        // A field given up: its mines go back to the pool with it.
        field_->returnMines();
        field_->release();
        return;
    }
    // A held rock that was not set goes back to the pool.
    if (std::find(objects_.begin(), objects_.end(), current_) == objects_.end() && current_->isBusy())
        current_->release();
}

void RoadLayer::removeObject(const Object& object, bool free, std::uint32_t index) {
    if (object && index == ROCK) {
        auto it = std::find_if(breakingObjects_.begin(), breakingObjects_.end(),
                               [&object](const std::shared_ptr<IBreakable>& rock) {
                                   return dynamic_cast<const PoolableObject*>(rock.get()) == object.get();
                               });
        if (it != breakingObjects_.end()) breakingObjects_.erase(it);
    }
    BuildingLayer::removeObject(object, free, index);
}

void RoadLayer::stop() {
    BuildingLayer::stop();
    breakingObjects_.clear();
    current_.reset();
}

void RoadLayer::destroy() {
    BuildingLayer::destroy();
    breakingObjects_.clear();
    if (field_) field_->destroy();
    field_.reset();
}

std::uint64_t RoadLayer::checksum() const {
    StateHash hash;
    hash.add(type_);
    for (std::uint32_t n : busyCells_) hash.add(n);
    for (const auto& object : objects_) {
        hash.add(object->getX());
        hash.add(object->getY());
        if (auto mine = std::dynamic_pointer_cast<spells::Mine>(object)) hash.add(mine->isExploded());
    }
    for (const auto& rock : breakingObjects_) hash.add(rock->getHp());
    if (field_) hash.add(field_->getFreeCount());
    return hash.value();
}

}  // namespace td::game::maps
