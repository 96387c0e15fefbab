#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace td::utils {
class EnterFrameManager;
}

namespace td::menu2::campaign {

// The pulsing ring around the next level's flag: ten scale steps a second on the game clock
// (so it rests while a window pauses the game), from 0.975 down to 0.95 and back.
class LevelBorder : public platform::Sprite {
public:
    static constexpr double PULSE_FPS = 10;
    static constexpr int PULSE_TIME = 5;

    LevelBorder();
    ~LevelBorder() override;

    void start();
    // Leaves the game clock.
    void destroy();
    // One step of the pulse.
    void pulse();
    int getCounter() const { return counter_; }

private:
    std::weak_ptr<utils::EnterFrameManager> clock_;
    int counter_ = PULSE_TIME;
    bool shrinking_ = true;
};

}  // namespace td::menu2::campaign
