/*
 * Carries an object from the finger to the grid: prepareSet() takes hold of it, move() drags it
 * with its footprint, and setObject() either books the cells beneath or gives up through cancel().
 * Both outcomes end in finishSet(), which clears the held state. Cell states are kept twice, as
 * ordered lists and as the busy_ flags used for quick look-ups, so a change to one must be matched
 * in the other. init() has to come before any placement, because it loads the centres and indexes
 * them. The footprints in cells_ are shared between dragging and the booking or freeing of other
 * cells, so those borrow and then restore them.
 */
#include "td/game/maps/BuildingLayer.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/GreenLayer.h"
#include "td/game/maps/Map.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModeTemplate.h"

namespace td::game::maps {
namespace {

// Removes the first match and keeps the order of the rest. The result tells callers whether the
// number was there, which they use to avoid entering a cell twice in the other list.
bool takeOut(std::vector<std::uint32_t>& list, std::uint32_t n) {
    auto it = std::find(list.begin(), list.end(), n);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void BuildingLayer::addToMap(const std::shared_ptr<platform::DisplayObject>& object) {
    Map::getInstance()->add(object);
}

void BuildingLayer::removeFromMap(platform::DisplayObject& object) {
    Map::getInstance()->remove(object);
    // Whatever else holds it on screen lets it go too.
    if (object.parent()) object.removeFromParent();
}

void BuildingLayer::init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    locId_ = locId;
    level_ = std::move(level);
    template_ = level_ ? parser::ConfigParser::getInstance().getMapTemplate(level_->getMapId()) : nullptr;
    centers_ = Map::getInstance()->getCenters();
    cellAt_.clear();
    // Look-ups compare the coordinates exactly, so they succeed only for points computed to the
    // very same values as a centre. If two cells shared a centre, the lower number would stay.
    for (std::uint32_t n = 0; n < centers_.size(); ++n)
        cellAt_.emplace(CentreKey{centers_[n].getX(), centers_[n].getY()}, n);
    busy_.assign(centers_.size(), 0);
    // The busy list is not cleared by init(), so the flags are rebuilt from it; numbers beyond the
    // new grid are passed over.
    for (std::uint32_t n : busyCells_)
        if (n < busy_.size()) busy_[n] = 1;
    placedAt_.assign(centers_.size(), {});
    objects_.clear();
    leaving_.clear();
    current_.reset();
    held_ = taken_ = free_ = false;
}

std::optional<std::vector<std::uint32_t>> BuildingLayer::getPreObjects() const {
    auto mode = level_ ? level_->getMode() : nullptr;
    if (!mode) return std::nullopt;
    return mode->getObjects();
}

std::shared_ptr<Cells> BuildingLayer::getCells(std::uint32_t index) const {
    return index < cells_.size() ? cells_[index] : nullptr;
}

bool BuildingLayer::isBusyCell(std::uint32_t number) const {
    if (number < busy_.size()) return busy_[number] != 0;
    // A number outside the flags can still be in the list, since markBusy() enters it there
    // without a range check.
    return std::find(busyCells_.begin(), busyCells_.end(), number) != busyCells_.end();
}

// Appends without looking for a duplicate, so callers first make sure that the cell is not busy
// yet.
void BuildingLayer::markBusy(std::uint32_t number) {
    busyCells_.push_back(number);
    if (number < busy_.size()) busy_[number] = 1;
}

// Clears the flag alone; the caller has already taken the number out of busyCells_.
void BuildingLayer::markFree(std::uint32_t number) {
    if (number < busy_.size()) busy_[number] = 0;
}

bool BuildingLayer::fits(std::uint32_t anchor, std::uint32_t index) const {
    auto cells = getCells(index);
    // The anchor is the block's first cell: a taken one settles it without a look-up.
    if (!cells || anchor >= centers_.size() || isBusyCell(anchor)) return false;
    const std::uint32_t side = cells->getSide(true);
    if (side == 0) return false;
    const Coordinate& c = centers_[anchor];
    for (std::uint32_t i = 0; i < side; ++i) {
        for (std::uint32_t j = 0; j < side; ++j) {
            // A step in i goes 34 left and 17 down, a step in j 34 right and 17 down. A side of 2
            // anchored at (340, 170) covers (340, 170), (374, 187), (306, 187) and (340, 204). A
            // point with no cell means the block hangs over the edge of the grid and does not fit.
            auto found =
                cellAt_.find(CentreKey{c.getX() - 34.0 * i + 34.0 * j, c.getY() + 17.0 * i + 17.0 * j});
            if (found == cellAt_.end() || isBusyCell(found->second)) return false;
        }
    }
    return true;
}

BuildingLayer::Object BuildingLayer::objectAt(std::uint32_t cell) const {
    if (cell >= placedAt_.size()) return nullptr;
    const auto& [object, use] = placedAt_[cell];
    // Removing an object leaves its entry behind, so staleness is judged here, at look-up.
    if (!object || !object->isBusy() || object->getUseCount() != use) return nullptr;
    return object;
}

void BuildingLayer::indexObject(const Object& object) {
    if (!object) return;
    std::uint32_t cell = findCellNumber(object->getX(), object->getY());
    if (cell < placedAt_.size()) placedAt_[cell] = {object, object->getUseCount()};
}

void BuildingLayer::initCells() {
    emptyCells_.clear();
    busyCells_.clear();
    busy_.assign(centers_.size(), 0);
    // Without base cells both lists stay empty and no cell is flagged busy.
    if (baseCells_.empty()) return;
    std::vector<char> mine(centers_.size(), 0);
    for (std::uint32_t n : baseCells_) {
        if (n < mine.size()) mine[n] = 1;
    }
    // Walking the grid by number puts both lists in ascending order, whatever the order or repeats
    // in baseCells_.
    for (std::uint32_t n = 0; n < centers_.size(); ++n) {
        if (mine[n])
            emptyCells_.push_back(n);
        else
            markBusy(n);
    }
}

void BuildingLayer::addObjects() {
    auto list = getPreObjects();
    if (!list) return;
    // The list holds pairs: 7, 12, 7, 30 gives handleObject(7, 12) and handleObject(7, 30). An odd
    // last value is ignored, and writing the test as i + 1 avoids an unsigned wrap on an empty
    // list.
    for (std::size_t i = 0; i + 1 < list->size(); i += 2) handleObject((*list)[i], (*list)[i + 1]);
}

std::uint32_t BuildingLayer::findCellNumber(double x, double y) const {
    return Map::getInstance()->findCellNumber(x, y);
}

// Snaps a free position to the centre of the cell under it and rebuilds the footprint from there.
// onSet chooses between the side used for placing and the one used for removing. The anchor is
// added first, which setObject() relies on when it reads the front entry.
void BuildingLayer::updateCells2(Cells& cells, double x, double y, bool onSet, bool solid) {
    std::uint32_t anchor = findCellNumber(x, y);
    Coordinate c = anchor < centers_.size() ? centers_[anchor] : Map::centerOf(0, 0);
    std::uint32_t side = cells.getSide(onSet);
    cells.refresh();
    for (std::uint32_t i = 0; i < side; ++i) {
        for (std::uint32_t j = 0; j < side; ++j) {
            double px = c.getX() - 34.0 * i + 34.0 * j;
            double py = c.getY() + 17.0 * i + 17.0 * j;
            auto found = cellAt_.find(CentreKey{px, py});
            if (found == cellAt_.end() || centers_.empty()) {
                // A point off the grid is entered as cell 0 and busy, which blocks the drop. The 0
                // is a mere filler here, so busyTowerCells() and freeTowerCells() skip that
                // number.
                cells.add(0, centers_.empty() ? Map::centerOf(0, 0) : centers_[0], true);
            } else {
                cells.add(found->second, centers_[found->second], isBusyCell(found->second));
            }
        }
    }
    if (solid) cells.makeSolid();
}

void BuildingLayer::updateCells(double x, double y, bool onSet) {
    if (auto cells = getCells(index_)) updateCells2(*cells, x, y, onSet);
}

void BuildingLayer::checkCell(const platform::Point& point) {
    updateCells(point.x, point.y - OFFSET, true);
}

platform::Point BuildingLayer::calculateRealPoint(const platform::Point& touch) const {
    return Map::getInstance()->globalToLocal(touch);
}

void BuildingLayer::prepareSet(const Object& object, std::uint32_t index, bool free) {
    // A second finger on another button: the object held so far is given up first.
    if (current_) cancel();
    index_ = index;
    free_ = free;
    taken_ = false;
    if (auto cells = getCells(index_)) cells->init();
    current_ = object;
    // Stays false until the first move(), so a footprint borrowed in the meantime is not redrawn
    // at a point left over from an earlier hold.
    held_ = false;
    // Every selection of the battlefield is dropped.
    auto map = Map::getInstance();
    map->getTowers()->drop();
    map->getFactories()->drop();
    // Pre-placed objects come with free set and need no overlay of the open cells.
    if (!free) {
        auto green = GreenLayer::getInstance();
        green->init(type_, centers_, emptyCells_);
        green->show();
    }
    addToMap(object);
}

void BuildingLayer::move(const platform::Point& touch, std::uint32_t index) {
    index_ = index;
    if (!current_) return;
    touchPoint_ = touch;
    realPoint_ = calculateRealPoint(touch);
    // The object rides above the finger: a touch at (400, 300) on the map holds it at (400, 230),
    // and the footprint is worked out for that same point.
    double x = realPoint_.x, y = realPoint_.y - OFFSET;
    updateCells(x, y, true);
    current_->setPosition(x, y);
    // Remembered so that the footprint can be put back after busyTowerCells() or freeTowerCells()
    // has borrowed it.
    heldPoint_ = platform::Point(static_cast<float>(x), static_cast<float>(y));
    heldIndex_ = index_;
    held_ = true;
}

void BuildingLayer::setObject(std::uint32_t index) {
    index_ = index;
    if (!current_) return;  // nothing held: nothing to set
    auto cells = getCells(index_);
    // A reference of its own, because finishSet() resets current_ while the object is still
    // needed.
    auto object = current_;
    if (!cells || cells->isBusy()) {
        // An object handed in from outside is not released here; one the layer took for a
        // pre-placement has no other holder to do it. This must come before cancel(), which clears
        // taken_.
        if (taken_) object->release();
        cancel();
        return;
    }
    objects_.push_back(object);
    for (const auto& entry : cells->getEntries()) {
        if (!isBusyCell(entry.number)) {
            takeOut(emptyCells_, entry.number);
            markBusy(entry.number);
        }
    }
    const Coordinate& anchor = cells->getEntries().front().center;
    // The object moves from where it was held to the exact centre of its anchor cell, the position
    // from which its cells are found again on removal.
    object->setPosition(anchor.getX(), anchor.getY());
    if (cells->getEntries().front().number < placedAt_.size())
        placedAt_[cells->getEntries().front().number] = {object, object->getUseCount()};
    // Takes the object off the map as a held one; the next call puts it back as a placed one.
    removeCurrent();
    addToMap(object);
    specialSet();
    finishSet(object);
}

// Leaves current_ set, so that specialRemoveCurrent() and specialFinish() can still see the held
// object; finishSet() lets go of it.
void BuildingLayer::removeCurrent() {
    GreenLayer::getInstance()->hide();
    if (current_) removeFromMap(*current_);
    specialRemoveCurrent();
}

bool BuildingLayer::isLeaving(const PoolableObject& object) const {
    return std::find(leaving_.begin(), leaving_.end(), &object) != leaving_.end();
}

void BuildingLayer::finishSet(const Object& object) {
    if (auto cells = getCells(index_)) cells->remove();
    for (const auto& placed : objects_) {
        // Objects on their way out are passed over, or ending any drag would make them respond to
        // touches again.
        if (!isLeaving(*placed)) placed->setTouchable(true);
    }
    // Gets null after a cancel and the placed object after a drop, with current_ still set in both
    // cases.
    specialFinish(object);
    current_.reset();
    free_ = false;
    taken_ = false;
    held_ = false;
}

void BuildingLayer::cancel() {
    removeCurrent();
    finishSet(nullptr);
}

// Sends a pre-placed object through the same steps as a drag, without a finger: hold, fill the
// footprint on the given cell, set. A busy footprint therefore refuses it as well, and setObject()
// then releases it.
void BuildingLayer::setPreObject(const Object& object, std::uint32_t number) {
    if (!object) return;
    if (number >= centers_.size()) {
        platform::log::warn("battle", "a pre-placed object of the level stands on cell " +
                                          std::to_string(number) +
                                          ", which the map does not have; it is left out");
        object->release();
        return;
    }
    prepareSet(object, 0, true);
    // Has to follow prepareSet(), which resets this flag.
    taken_ = true;
    updateCells(centers_[number].getX(), centers_[number].getY(), true);
    setObject();
}

void BuildingLayer::removeObject(const Object& object, bool free, std::uint32_t index) {
    index_ = index;
    if (!object) return;
    // Keeps the object alive through the steps below, whichever owners let go of it.
    auto keep = object;
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it != objects_.end()) objects_.erase(it);
    removeFromMap(*object);
    // The cells are worked out from the object's position, so this comes before release().
    if (free) freeTowerCells(object->getX(), object->getY());
    // The list holds bare addresses. An entry left behind would mark the same object as leaving
    // when the pool hands it out again.
    auto gone = std::find(leaving_.begin(), leaving_.end(), object.get());
    if (gone != leaving_.end()) leaving_.erase(gone);
    object->release();
}

// The object stays in objects_ and on the map. Its later removeObject() should pass free as false,
// since by then another object may stand on these cells.
void BuildingLayer::freeCells(const Object& object, std::uint32_t index) {
    index_ = index;
    if (!object) return;
    if (!isLeaving(*object)) leaving_.push_back(object.get());
    freeTowerCells(object->getX(), object->getY());
}

void BuildingLayer::busyTowerCells(double x, double y) {
    auto cells = getCells(index_);
    if (!cells) return;
    updateCells2(*cells, x, y, true);
    for (const auto& entry : cells->getEntries()) {
        // Only a cell found in the empty list is booked, so one that is already busy does not
        // enter the busy list twice.
        if (entry.number != 0 && takeOut(emptyCells_, entry.number)) markBusy(entry.number);
    }
    if (!current_) {
        cells->remove();
    } else if (held_) {
        // The caller's index may have replaced the one in use for the drag, so index and footprint
        // both go back to what the finger holds.
        index_ = heldIndex_;
        updateCells(heldPoint_.x, heldPoint_.y, true);
    }
}

void BuildingLayer::freeTowerCells(double x, double y) {
    auto cells = getCells(index_);
    if (!cells) return;
    // Uses the removal side, which may differ from the side the object was placed with.
    updateCells2(*cells, x, y, false);
    for (const auto& entry : cells->getEntries()) {
        // A cell that was not busy is left alone, so it cannot appear twice among the empty ones.
        if (entry.number != 0 && takeOut(busyCells_, entry.number)) {
            markFree(entry.number);
            emptyCells_.push_back(entry.number);
        }
    }
    if (!current_) {
        cells->remove();
    } else if (held_) {
        index_ = heldIndex_;
        updateCells(heldPoint_.x, heldPoint_.y, true);
    }
    auto green = GreenLayer::getInstance();
    // If the overlay was last set up for this layer, it is given the new list, so the freed cells
    // count as open at once.
    if (green->getType() == type_) green->init(type_, centers_, emptyCells_);
}

void BuildingLayer::stop() {
    // Walks a copy, so a change to objects_ set off by a removal or release cannot upset the loop.
    const auto placed = objects_;
    for (const auto& object : placed) {
        removeFromMap(*object);
        object->release();
    }
    objects_.clear();
    leaving_.clear();
    if (current_) {
        GreenLayer::getInstance()->hide();
        removeFromMap(*current_);
        specialRemoveCurrent();
    }
}

void BuildingLayer::pause() {
    for (const auto& object : objects_) {
        // Objects without IPausable are passed over.
        if (auto pausable = std::dynamic_pointer_cast<IPausable>(object)) pausable->pause();
    }
}

void BuildingLayer::unpause() {
    for (const auto& object : objects_) {
        if (auto pausable = std::dynamic_pointer_cast<IPausable>(object)) pausable->unpause();
    }
}

void BuildingLayer::destroy() {
    // The footprints come off the map before their list is dropped. Placed objects are merely let
    // go here; taking them off the map and releasing them is the work of stop().
    for (const auto& cells : cells_) cells->destroy();
    cells_.clear();
    objects_.clear();
    leaving_.clear();
    emptyCells_.clear();
    busyCells_.clear();
    busy_.clear();
    cellAt_.clear();
    placedAt_.clear();
    baseCells_.clear();
    centers_.clear();
    current_.reset();
    level_.reset();
    template_.reset();
}

}  // namespace td::game::maps
