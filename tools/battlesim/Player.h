#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace td::game {
class HeadlessBattle;
}

namespace battlesim {

// A scripted player of the battle simulator. It does only what a player can do on the battle
// screen (build on free cells, upgrade, branch, sell, cast, start the waves, double the speed,
// tap the silver mines' coins and the loot) and draws its choices from its own stream, seeded for the run, so
// a seed gives one battle. It never asks for what its money cannot pay for.
//   careful: towers of every kind on the cells that see the most road, upgrades and branches
//            when the silver allows, spells on crowds, silver mines early, every coin and ruby
//            picked up once it has landed;
//   careless: a few guns on the cells farthest from the road, nothing more.
class Player {
public:
    enum class Style { CAREFUL, CARELESS };

    Player(Style style, std::uint64_t seed);

    // Reads the battlefield of a battle just set up: its free cells and its routes.
    void begin(td::game::HeadlessBattle& battle);
    // The player's turn at a frame of the battle.
    void act(td::game::HeadlessBattle& battle);

    Style getStyle() const { return style_; }
    std::uint32_t getBuilt() const { return built_; }
    std::uint32_t getUpgrades() const { return upgrades_; }
    std::uint32_t getCasts() const { return casts_; }
    std::uint32_t getLoot() const { return loot_; }
    // Actions the battle refused although the player thought them possible.
    std::uint32_t getRefused() const { return refused_; }
    const std::string& getLastRefusal() const { return lastRefusal_; }

    // "careful" or "careless"; false for any other name.
    static bool parseStyle(const std::string& name, Style& style);

private:
    struct Spot {
        std::uint32_t cell = 0;
        double view = 0;      // the road seen from the cell, weighted toward the gate
        double distance = 0;  // to the nearest road cell, in pixels
    };

    bool tryBuild(td::game::HeadlessBattle& battle);
    bool tryUpgrade(td::game::HeadlessBattle& battle);
    void buildMines(td::game::HeadlessBattle& battle);
    void collectCoins(td::game::HeadlessBattle& battle);
    void castOnCrowds(td::game::HeadlessBattle& battle);
    std::uint32_t chooseKind();
    void note(const std::string& refusal);

    Style style_;
    std::mt19937_64 random_;
    std::vector<Spot> spots_;               // best first
    std::vector<std::uint32_t> kinds_;      // the kinds the mode lets the player build
    std::vector<std::uint32_t> mineCells_;  // road cells for rocks and mine fields
    std::vector<std::uint32_t> factoryCells_;
    std::vector<std::uint32_t> towerCells_;  // where the player's towers stand, in building order
    std::vector<std::uint32_t> mines_;       // where its silver mines stand
    std::vector<std::uint32_t> spells_;
    std::uint64_t turn_ = 0;
    std::uint64_t nextCast_ = 0;
    std::uint32_t period_ = 15;  // frames between turns
    std::uint32_t nextKind_ = 0;
    bool haveNextKind_ = false;
    bool started_ = false;
    std::uint32_t built_ = 0;
    std::uint32_t upgrades_ = 0;
    std::uint32_t casts_ = 0;
    std::uint32_t loot_ = 0;
    std::uint32_t refused_ = 0;
    std::string lastRefusal_;
};

}  // namespace battlesim
