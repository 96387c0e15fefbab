#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "td/game/maps/BattleRoutines.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::game {

// The battlefield side of one run of a level, the same for the battle root on the screen and
// for the headless battle: the kinds registered, the level's money, the battlefield with its
// placement layers, the waves, the routines on the game clock, and taking all of it down again
// between runs and at the end of the battle. Layers made by other parts of the battle (the road
// layer, the mine field) join the end of a run through stop hooks, so a restart leaves nothing
// of theirs behind either.
//
// Teardown reaches the battle's singletons only where they exist: ending a battle never makes
// a battlefield, a pool or a wave manager anew.
class BattleRun {
public:
    BattleRun() = default;
    ~BattleRun();
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    // Sets a run up: kinds, money, then `afterMoney` (the boosts), the battlefield, the
    // placement layers and the waves. An empty string, or what is wrong; on failure the run
    // holds nothing.
    std::string setUp(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
                      const std::function<void()>& afterMoney = {});
    // Statistics from zero and the routines on the game clock; music plays through the sound
    // manager unless `music` is off.
    void start(bool music = true);
    // Ends the run: routines off the clock, waves stopped, every object of the layers and of the
    // hooked layers released, the shots in flight dropped, and what the profile holds unsaved
    // written. A restart keeps the battlefield for the next run.
    void stop(bool restart = false);
    // Releases the battlefield and the pool for good.
    void destroy();

    // The player builds tower `towerId` at `cell` (BattleCommands::build): an empty string when
    // it stands, else why not.
    static std::string build(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
                             std::uint32_t towerId, std::uint32_t cell);

    bool isReady() const { return ready_; }
    // Mobs the run's waves bring in all.
    std::int64_t getMobCount() const { return mobCount_; }

    // What a layer of another part of the battle does when a run ends (restart: another run
    // follows on the same battlefield). Hooks run in the order added; the same name replaces.
    static void addStopHook(const std::string& name, std::function<void(bool restart)> hook);
    static void removeStopHook(const std::string& name);
    static void resetHooks();

private:
    std::unique_ptr<maps::BattleRoutines> routines_;
    std::int64_t mobCount_ = 0;
    bool ready_ = false;
};

}  // namespace td::game
