#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/game/IZPriority.h"
#include "td/game/maps/Coordinate.h"

namespace td::game::maps {

// The footprint marker of a held object: one diamond per cell of its block, green where the
// cell is free and red where it is taken or off the grid. A footprint with no cells at all
// fits nowhere and counts as busy.
class Cells : public platform::Sprite, public IZPriority {
public:
    struct Entry {
        std::uint32_t number;
        Coordinate center;
        bool busy;
    };

    Cells(std::uint32_t sideOnSet, std::uint32_t sideOnRemove, bool border = false);

    std::uint32_t getSide(bool onSet) const { return onSet ? sideOnSet_ : sideOnRemove_; }
    bool isBusy() const { return busy_ || entries_.empty(); }
    // Off the map, emptied, and on the map again.
    void init();
    // Off the map and emptied.
    void remove();
    // No entries, not busy, no pictures.
    void refresh();
    void add(std::uint32_t number, const Coordinate& center, bool busy);
    // Every entry takes the footprint's colour: one busy cell turns the whole block red.
    void makeSolid();
    const std::vector<Entry>& getEntries() const { return entries_; }
    std::uint32_t getZPriority() const override;
    void destroy();

private:
    void draw(const Coordinate& center, bool busy);

    std::uint32_t sideOnSet_;
    std::uint32_t sideOnRemove_;
    bool border_;
    bool busy_ = false;
    std::vector<Entry> entries_;
};

}  // namespace td::game::maps
