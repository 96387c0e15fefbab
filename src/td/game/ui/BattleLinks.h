#pragma once

#include <cstdint>
#include <functional>

namespace td::game::ui {

class Single;

// Where the battle's windows lead beyond the battle: the level dialog (opened from the fail and
// survival windows), the energy refill window (from the fail window and the pause menu) and the
// ruby shop with its shortfall notice for a price (from the save-me window). Each opens over the battle
// root. Tests replace them with recorders.
struct BattleLinks {
    std::function<void(Single& game)> levelDialog;
    std::function<void(Single& game)> energyWindow;
    std::function<void(Single& game, std::uint32_t need)> shop;

    // The links in use; the game's own until replaced.
    static BattleLinks& get();
    static void reset();
};

}  // namespace td::game::ui
