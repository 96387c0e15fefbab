#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "td/game/IShootable.h"

namespace td::game::maps {

class MobLayer;

// The battlefield's routines on the game clock: the shooting poll followed by the depth sort,
// the mob routine and the once-a-second mob aura refresh. The refresh falls half a second
// after the poll that shares its frame count (the second of two beats a second), so the two
// heaviest routines never load one frame together.
class BattleRoutines {
public:
    static constexpr double ROUTINE_FPS = 5;
    static constexpr double SLOW_ROUTINE_FPS = 1;
    // 6 calls a second; 5 at 30 frames a second; 10 on devices of year class 2014 or newer.
    static double mobRoutineFps();

    // What the routines reach of the battlefield's other layers.
    struct Sources {
        // Shooters of the tower layer, then of the road layer, then the death rays in use.
        std::function<std::vector<std::shared_ptr<IShootable>>()> shooters;
        // Shooters that aim at the mobs alone: the road layer's mines, then the death rays burning.
        std::function<std::vector<std::shared_ptr<IShootable>>()> mobShooters;
        // The map objects towers may aim at once the waves have started.
        std::function<Targets()> boxes;
        // What mobs fire at: the rocks, then the gate.
        std::function<Targets()> breakables;
        // Every shot fired, by towers or mobs.
        std::function<void(const std::shared_ptr<towers::Shot>&)> onShot;
        // The once-a-second aura refresh of the mobs.
        std::function<void()> auras;
        // The location's calm and battle tracks, and what plays a track (the sound manager
        // unless given).
        std::string idleTrack;
        std::string actionTrack;
        std::function<void(const std::string&)> playMusic;
    };
    static constexpr const char* END_ACTION = "endAction";
    static constexpr double MUSIC_FPS = 30;

    // What the battlefield's own layers give: the shooters of the tower and silver-mine layers
    // in list order, their map objects, and the tower layer's breakable objects.
    static Sources fieldSources();

    explicit BattleRoutines(std::shared_ptr<MobLayer> mobs) : mobs_(std::move(mobs)) {}
    ~BattleRoutines();
    BattleRoutines(const BattleRoutines&) = delete;
    BattleRoutines& operator=(const BattleRoutines&) = delete;

    void start(Sources sources);
    void stop();
    // The music switch: true when the field has been cleared ("endAction", then the calm track
    // on the next 30 Hz call), false for the battle track; nothing when it already is so.
    void setMusicState(bool idle);
    bool isIdle() const { return idle_; }

    void poll();
    void mobRoutine();
    void slowRoutine();

private:
    void offer(IShootable& shooter, const Targets& targets);
    void fired(const std::shared_ptr<towers::Shot>& shot);
    void play(const std::string& track);
    void calmAfterEnd();
    // The slow routine's beat: every other call runs it.
    void slowBeat();

    std::shared_ptr<MobLayer> mobs_;
    Sources sources_;
    double mobFps_ = 6;
    bool running_ = false;
    bool idle_ = true;
    bool calmPending_ = false;
    bool slowDue_ = false;
};

}  // namespace td::game::maps
