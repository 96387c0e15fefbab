#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "td/game/BattleCommands.h"
#include "td/game/BattleRun.h"

namespace td::utils {
class EnterFrameManager;
}
namespace td::parser {
class LevelTemplate;
}
namespace td::game::towers {
class Tower;
}

namespace td::game {

// One level of the config played without a screen: the money of the level, no boosts, the
// battlefield with its layers and routines and the waves (set up as the battle root sets them
// up, through BattleRun), and the end of the run (the last mob gone
// wins a campaign run, the gate's fall loses it). It runs on its own game clock, stepped frame by
// frame, with the gameplay draws seeded for the run, so the same seed and the same actions at the
// same frames give the same battle. The player's actions come as calls through the battle's
// commands (BattleCommands, as the HUD's); each says what stopped it.
// As in the game, the pictures are the loader's: whoever loads the level's atlases fills the mob
// frame cache for the level (MobUtils::initTexturePack) once setUp has chosen its mode.
class HeadlessBattle {
public:
    struct Options {
        std::uint32_t locId = 0;
        std::uint32_t levelId = 0;
        bool survival = false;
        std::uint64_t seed = 1;
        std::uint32_t fps = 60;
        // The device is of year class 2014 or newer: the enemy routine runs 10 times a second.
        bool device2014 = false;
    };

    HeadlessBattle() = default;
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Sets the level up; an empty string, or what is wrong (unknown location, level or mode).
    std::string setUp(const Options& options);
    // One frame of the game clock.
    void step();

    // The player's actions: an empty string when done, else why not.
    std::string build(std::uint32_t towerId, std::uint32_t cell);
    std::string upgrade(std::uint32_t cell);
    std::string branch(std::uint32_t cell, std::uint32_t towerId);
    std::string sell(std::uint32_t cell);
    // Switches a switchable tower (the supply tower) to one of its states.
    std::string switchState(std::uint32_t cell, std::uint32_t state);
    // The play button: the first wave comes at once; a later call is refused, as the button is
    // gone once pressed.
    std::string startWaves();
    // Taps the coin of the silver mine at a cell; `paid` receives the silver collected.
    std::string collect(std::uint32_t cell, std::uint32_t* paid = nullptr);
    // Taps every gold coin and ruby that has landed on the field; how many were picked up.
    std::uint32_t pickUpLoot();
    // Casts a spell of the mode: a rock (32) or a mine field (31) dropped on the road at a cell, or
    // a death ray (30) started at a cell.
    std::string cast(std::uint32_t spellId, std::uint32_t cell);
    // A death ray started at one cell and dragged to another while the finger stays down.
    std::string castRay(std::uint32_t fromCell, std::uint32_t toCell);
    void setSpeed(bool doubled);
    // The pause menu's restart: the run ends as the battle root ends it for another run (the
    // shots in flight dropped, so nothing lands or pays afterwards; double speed off), and the
    // same level is set up and started again on the same clock, its waves waiting for the play
    // button. The frames go on counting.
    std::string restart();

    bool isWon() const { return won_; }
    bool isLost() const { return lost_; }
    std::uint64_t getFrames() const { return frames_; }
    std::uint32_t getStars() const;
    std::uint32_t getWaves() const;
    std::uint64_t getKills() const;
    std::uint32_t getSilver() const;
    std::uint32_t getGold() const;
    // A hash of the battle's state: the placement layers, the mobs, the waves, the money, the
    // spells' free uses and the rays burning.
    std::uint64_t checksum() const;

    const std::shared_ptr<utils::EnterFrameManager>& getClock() const { return efm_; }
    // The level played, with its mode selected; none before a set-up.
    const std::shared_ptr<parser::LevelTemplate>& getLevel() const { return level_; }

    // The player's commands on this battle (the same the HUD acts through).
    BattleCommands commands() const;

private:
    // An action on the tower at a cell: "no tower at cell N" when none stands there.
    std::string onTower(std::uint32_t cell,
                        const std::function<Refusal(const std::shared_ptr<towers::Tower>&)>& action);
    // The run on the battlefield: the level's money, the layers and the waves, set up and started.
    std::string beginRun();
    void tearDown();

    Options options_;
    std::shared_ptr<parser::LevelTemplate> level_;
    std::shared_ptr<utils::EnterFrameManager> efm_;
    BattleRun run_;
    std::int64_t allMobCount_ = 0;
    std::uint64_t frames_ = 0;
    bool won_ = false;
    bool lost_ = false;
    bool ready_ = false;
};

}  // namespace td::game
