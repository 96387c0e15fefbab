#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace td::game {

// A picture sequence played once on the game clock: each step shows the next picture, and in
// the step after the last picture the clip stops and its end callback runs. The callback may
// release or destroy the clip's owner: it is copied before it is called. A looping clip starts
// again from its first picture instead of stopping (flight clips).
class BattleClip : public platform::Sprite {
public:
    using Frames = std::vector<std::shared_ptr<platform::Texture>>;

    BattleClip(Frames frames, std::uint32_t fps, bool loop = false);

    void setFunction(std::function<void()> func) { func_ = std::move(func); }
    // Back to the first picture, then on the clock.
    void play();
    // Off the clock; the picture shown stays.
    void stop();
    void destroy();

    bool isPlaying() const { return playing_; }
    std::size_t currentFrame() const { return shown_; }
    std::size_t frameCount() const { return frames_.size(); }

private:
    void step();
    void show(std::size_t frame);

    Frames frames_;
    std::uint32_t fps_;
    bool loop_ = false;
    std::shared_ptr<platform::Image> image_;
    std::size_t shown_ = 0;
    bool playing_ = false;
    std::function<void()> func_;
};

}  // namespace td::game
