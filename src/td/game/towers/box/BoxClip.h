#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "td/game/BattleClip.h"

namespace platform {
class Image;
}

namespace td::game::towers::box {

// A looping picture sequence of a map object on the game clock (the aim mark, a hand's fingers,
// a pillar's glow): after its last picture it may rest `pause` steps before it starts again,
// and it may start in the rest or at a picture drawn from the cosmetic stream.
class BoxClip : public platform::Sprite {
public:
    BoxClip(BattleClip::Frames frames, std::uint32_t fps, std::uint32_t pause = 0,
            bool startWithPause = false, bool randomStart = false);

    // From the start position, on the clock.
    void play();
    // Off the clock; the picture shown stays. Nothing when it is not running.
    void stop();
    void destroy();

    bool isPlaying() const { return playing_; }
    std::uint32_t getCounter() const { return counter_; }

private:
    void step();
    void show();

    BattleClip::Frames frames_;
    std::uint32_t fps_;
    std::uint32_t pause_;
    bool startWithPause_;
    bool randomStart_;
    std::shared_ptr<platform::Image> image_;
    std::uint32_t counter_ = 0;
    bool playing_ = false;
};

}  // namespace td::game::towers::box
