#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/spells/Spell.h"

namespace td::game::maps {
class Cells;
}

namespace td::game::spells {

class Mine;

// The mine-field spell: while the player holds it, it carries mines scattered at random over the
// free cells of the block under the finger; the road layer sets them when the finger lifts. One
// per battle, made with the road layer and destroyed with it.
class MineField : public Spell {
public:
    MineField() : Spell(31) {}

    static MineField& getInstance();
    // The same field, shared.
    static std::shared_ptr<MineField> getShared();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    // Takes `number` mines from the pool for a new holding; mines of an earlier holding that were
    // never set go back first.
    void realInit(std::uint32_t number);
    std::uint32_t getCost() const override;
    // Scatters the mines anew over the free entries of a footprint, one mine a cell.
    void updatePos(const maps::Cells& cells);
    // The mines standing on the field now, in the order they were taken.
    std::vector<std::shared_ptr<Mine>> getMines();
    // Every mine taken for the holding, set or not.
    const std::vector<std::shared_ptr<Mine>>& getTaken() const { return mines_; }
    // The drop: the mines are detached from the field.
    void release() override;
    // Gives every mine of the holding that was not set back to the pool.
    void returnMines();
    void destroy() override;

private:
    std::vector<std::shared_ptr<Mine>> mines_;

    static std::shared_ptr<MineField> instance_;
};

}  // namespace td::game::spells
