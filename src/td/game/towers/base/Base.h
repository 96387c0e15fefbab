#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace td::parser {
class LevelTemplate;
}

namespace td::game::towers {
class Tower;
}

namespace td::game::towers::base {

class Gate;

// The player's base: a dome, a crystal, the gate, a crystal and a dome in a row. Its objects
// are made at the battle's first set-up and set up again at every restart.
class Base {
public:
    // Sets the five objects up at the layout offsets of the side (the layer then moves them to
    // the map's base position).
    void init(bool left, std::uint32_t locId = 0, std::shared_ptr<parser::LevelTemplate> level = nullptr);
    // The domes and crystals, in the order dome, crystal, crystal, dome.
    const std::vector<std::shared_ptr<Tower>>& getTowers() const { return towers_; }
    const std::shared_ptr<Gate>& getGate() const { return gate_; }
    // The end or restart of a battle: the gate is released (the layer releases the towers).
    void stop();
    void destroy();

private:
    void make(bool left);

    std::shared_ptr<Gate> gate_;
    std::vector<std::shared_ptr<Tower>> towers_;
    bool left_ = true;
};

}  // namespace td::game::towers::base
