#pragma once

#include <functional>
#include <string>

namespace td::common::ui {

// Plays the tap sound of a control by its id. The game routes it to its sound manager at
// start; until then (and in tests that install nothing) taps are silent.
class ClickSound {
public:
    using Player = std::function<void(const std::string& id)>;

    static void play(const std::string& id);
    static void setPlayer(Player player);
    static void reset() { setPlayer({}); }

private:
    static Player& player();
};

}  // namespace td::common::ui
