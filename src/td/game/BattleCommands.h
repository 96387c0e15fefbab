#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace td::parser {
class LevelTemplate;
}
namespace td::game::towers {
class Tower;
}
namespace td::game::maps {
class TowerLayer;
}
namespace td::game::spells {
class DeathRay;
}
namespace td::game::wave {
class WaveManager;
}

namespace td::game {

// Why a player's action cannot be done now: its kind (the HUD picks its hint by it) and one
// line saying what stood in the way. No kind: the action may be done.
struct Refusal {
    enum class Kind {
        NONE,
        NO_BATTLE,
        NOT_OFFERED,  // the level's mode does not offer the tower or the spell
        NOT_ENOUGH_SILVER,
        NOT_ENOUGH_GOLD,
        OFF_THE_MAP,  // a cell the map does not have
        CELL_TAKEN,   // the footprint covers a taken cell or leaves the grid
        NO_TOWER,     // nothing of the player's stands at the cell
        BEING_SOLD,
        AT_LAST_LEVEL,
        NOT_AT_BRANCH_LEVEL,
        BRANCH_NOT_OWNED,  // the profile lacks the upgrade that opens the branch
        NOT_SWITCHABLE,
        NO_COIN,
        WAVES_STARTED,
    };

    Kind kind = Kind::NONE;
    std::string reason;

    bool refused() const { return kind != Kind::NONE; }
    explicit operator bool() const { return refused(); }
    static Refusal none() { return {}; }
    static Refusal of(Kind kind, std::string reason) { return {kind, std::move(reason)}; }
};

// Every action a player takes in a battle, in one place: build, upgrade, branch, sell, switch,
// cast (a rock, a mine field, a death ray), ray (a death ray dragged), collect (a silver mine's
// coin), start (the play button) and speed. Each `check...` says whether the action may be done
// now; the action itself asks the same first and does nothing when refused. The HUD's buttons,
// its spell casters, the headless battle and the simulator all act through these, so whatever
// one refuses the others refuse, for the same reason.
//
// A command object carries the battle it acts on (the location and the level with its mode
// selected); it is cheap to make.
class BattleCommands {
public:
    BattleCommands(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level);

    // A tower of kind `towerId` (96: a silver mine): offered by the mode, and its price covered.
    Refusal checkBuild(std::uint32_t towerId) const;
    // The same at a cell: the cell is on the map and the kind's footprint there is free.
    Refusal checkBuild(std::uint32_t towerId, std::uint32_t cell) const;
    // Builds through the layer's placement, as a drag from the tower column ends at the cell.
    Refusal build(std::uint32_t towerId, std::uint32_t cell) const;
    // The HUD's drop: the tower held on `layer` is set where it is held (given up when refused).
    Refusal drop(const std::shared_ptr<maps::TowerLayer>& layer,
                 const std::shared_ptr<towers::Tower>& held) const;

    static Refusal checkUpgrade(const towers::Tower* tower);
    static Refusal upgrade(const std::shared_ptr<towers::Tower>& tower);
    static Refusal checkBranch(const towers::Tower* tower, std::uint32_t branchId);
    static Refusal branch(const std::shared_ptr<towers::Tower>& tower, std::uint32_t branchId);
    static Refusal checkSell(const towers::Tower* tower);
    static Refusal sell(const std::shared_ptr<towers::Tower>& tower);
    static Refusal checkSwitch(const towers::Tower* tower, std::uint32_t state);
    static Refusal switchState(const std::shared_ptr<towers::Tower>& tower, std::uint32_t state);
    // The coin of a silver mine; `paid` receives the silver collected.
    static Refusal checkCollect(const towers::Tower* tower);
    static Refusal collect(const std::shared_ptr<towers::Tower>& tower, std::uint32_t* paid = nullptr);

    // A spell of the mode (32 a rock, 31 a mine field, 30 a death ray), with a free use left or
    // gold enough for its price.
    Refusal checkCast(std::uint32_t spellId) const;
    // A rock or a mine field dropped on the road, or a death ray let go, at a battlefield
    // point (where the object lands, OFFSET above the finger as placements hold it).
    Refusal cast(std::uint32_t spellId, double x, double y) const;
    // The HUD's drop of a rock or a mine field held on the road layer: set where it is held, or
    // given up when refused (the layer charges the use when it lands).
    Refusal dropOnRoad(std::uint32_t spellId) const;
    // The press on the death ray's button: the ray is taken and charged, and starts burning.
    Refusal takeRay(std::shared_ptr<spells::DeathRay>* ray) const;
    // The same at a cell's centre.
    Refusal castAt(std::uint32_t spellId, std::uint32_t cell) const;
    // A death ray started at one cell and dragged to another while the finger stays down.
    Refusal castRay(std::uint32_t fromCell, std::uint32_t toCell) const;

    // The play button: the waves are called once; there is no later call to bring one forward.
    static Refusal checkStart(const wave::WaveManager& waves);
    static Refusal start(wave::WaveManager& waves);
    // The same on the battle's wave manager.
    static Refusal start();
    static Refusal checkSpeed();
    // Double speed on or off, through the battle's host.
    static Refusal speed(bool doubled);

    // The player's tower or silver mine standing at a cell, also one being sold (which every
    // action on it refuses).
    static std::shared_ptr<towers::Tower> towerAt(std::uint32_t cell);
    // "no tower at cell N" when there is none there.
    static Refusal noTowerAt(std::uint32_t cell);

private:
    Refusal checkCell(std::uint32_t cell) const;

    std::uint32_t locId_;
    std::shared_ptr<parser::LevelTemplate> level_;
};

}  // namespace td::game
