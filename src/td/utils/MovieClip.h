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

namespace td::utils {

class EnterFrameManager;

// A frame animation stepped by the game clock: it stops while the game is paused and runs
// twice as fast at double speed. One pass shows every frame in turn; after a pass the last
// frame may stay for an idle gap, then a looping clip starts again and a clip that does not
// loop stops. The callback runs once per pass, in the step after the last frame.
class MovieClip : public platform::Sprite {
public:
    using Frames = std::vector<std::shared_ptr<platform::Texture>>;

    // `time` is the idle gap in steps; `random` starts at a random frame (never the last);
    // `skipFirst` starts in the idle gap. `animation` must hold at least one frame.
    MovieClip(std::shared_ptr<const Frames> animation, std::uint32_t fps, bool loop = false,
              bool random = false, std::uint32_t time = 0, bool skipFirst = false);
    ~MovieClip() override;

    void setFunction(std::function<void()> func) { func_ = std::move(func); }
    // Puts the clip at its start frame without running it.
    void init();
    // Starts (or restarts) the clip on the game clock.
    void play();
    // Takes the clip off the clock; the frame shown stays. Safe from inside its own step.
    void stop();
    void changeFps(std::uint32_t newFps);
    bool isEnded() const { return ended_; }
    void destroy();

    std::uint32_t getFps() const { return fps_; }
    // The index of the frame shown now.
    std::size_t currentFrame() const { return shown_; }
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }

private:
    void animate();
    void show(std::size_t frame);

    std::shared_ptr<const Frames> animation_;
    std::uint32_t fps_;
    std::shared_ptr<platform::Image> image_;
    std::size_t shown_ = 0;
    std::uint32_t counter_ = 0;
    std::uint32_t time_;
    std::uint32_t idleCounter_ = 0;
    bool loop_, random_, skipFirst_;
    bool ended_ = false;
    std::function<void()> func_;
    std::weak_ptr<EnterFrameManager> clock_;  // the clock the clip runs on, while it runs
};

}  // namespace td::utils
