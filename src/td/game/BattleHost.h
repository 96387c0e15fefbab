#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace td::utils {
class EnterFrameManager;
}

namespace td::game {

// Everything the battle asks of the screen root, in one place: the game clock, the pause and
// double-speed switches, the frame rate and the screen metrics. The screen root fills it when
// it starts; tests and the headless battle fill it themselves. Battle code reaches the screen
// root through nothing else.
class BattleHost {
public:
    // The game clock: battle steps run on it and only on it.
    std::shared_ptr<utils::EnterFrameManager> efm;
    std::function<void()> pause;
    std::function<void()> unpause;
    std::function<bool()> isPaused;
    std::function<bool()> isSpeededUp;
    std::function<void()> speedUp;
    std::function<void()> slowDown;
    // Milliseconds since the application started: the battle's statistics measure its length
    // on it. No battle rule reads it.
    std::function<std::uint64_t()> runTimeMs;

    // The stage frame rate (60, or 30 on old devices).
    std::uint32_t realFps = 60;
    bool device2014 = false;
    // Screen metrics in design units.
    std::int32_t screenXOffset = 0;
    std::int32_t deltaH = 0;
    std::uint32_t cutout = 0;

    static BattleHost& get();
    // Replaces the host (start-up, tests).
    static void set(BattleHost host);
    // Back to an empty host: no clock, 60 frames a second, no offsets.
    static void resetInstance();

    // The clock, or none while the host has none.
    static utils::EnterFrameManager* clock();
    // The frame rate, never 0.
    static std::uint32_t fps();
    // Whether the game runs at double speed now.
    static bool speededUp();

private:
    static BattleHost& instance();
};

}  // namespace td::game
