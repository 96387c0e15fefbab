/*
 * Draws the footprint under a held object and tells whether it fits: add() records a cell with its
 * image, and one busy cell makes the whole footprint busy. makeSolid() then repaints all cells in
 * one colour.
 */
#include "td/game/maps/Cells.h"

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/Priority.h"
#include "td/game/maps/BuildingLayer.h"

namespace td::game::maps {

Cells::Cells(std::uint32_t sideOnSet, std::uint32_t sideOnRemove, bool border)
    : sideOnSet_(sideOnSet), sideOnRemove_(sideOnRemove), border_(border) {
    setTouchable(false);
}

std::uint32_t Cells::getZPriority() const {
    return Priority::CELLS_PRIORITY;
}

void Cells::init() {
    // Taken off first, so a footprint already showing is not added twice.
    BuildingLayer::removeFromMap(*this);
    refresh();
    BuildingLayer::addToMap(self<Cells>());
}

void Cells::remove() {
    BuildingLayer::removeFromMap(*this);
    refresh();
}

void Cells::refresh() {
    busy_ = false;
    entries_.clear();
    removeChildren();
}

void Cells::draw(const Coordinate& center, bool busy) {
    auto image = Resources::getImage(Resources::COMMON_UI, busy ? Resources::redCell : Resources::greenCell);
    // Shifts by half a cell: a centre at (340, 170) puts the image at (306, 153).
    image->setPosition(static_cast<float>(center.getX() - 34), static_cast<float>(center.getY() - 17));
    image->setTouchable(false);
    if (border_) image->setAlpha(0.45f);
    addChild(image);
}

void Cells::add(std::uint32_t number, const Coordinate& center, bool busy) {
    entries_.push_back({number, center, busy});
    if (busy) busy_ = true;
    draw(center, busy);
}

void Cells::makeSolid() {
    removeChildren();
    for (auto& entry : entries_) {
        // Overwrites the state of the single cells too, so it must follow the last add().
        entry.busy = busy_;
        draw(entry.center, busy_);
    }
}

void Cells::destroy() {
    remove();
}

}  // namespace td::game::maps
