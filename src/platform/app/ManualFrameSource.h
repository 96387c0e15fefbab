#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class Renderer;
class Stage;

// Steps frames one by one for tests and scripted runs: each step advances the world (touches,
// "enterFrame", tweens, timers) by exactly 1/fps, so a run depends only on its inputs and its
// seed. Needs no window; with a renderer it also draws each frame.
class ManualFrameSource {
public:
    explicit ManualFrameSource(std::shared_ptr<Stage> stage, int fps = 60, Renderer* renderer = nullptr);

    void step(int frames = 1);
    // Steps until `seconds` of frame time have passed (whole frames, at least one).
    void advanceSeconds(double seconds);

    int frameRate() const { return fps_; }
    void setFrameRate(int fps) { fps_ = fps < 1 ? 1 : fps; }
    std::int64_t frameCount() const { return frames_; }
    double frameTime() const { return 1.0 / fps_; }
    Stage& stage() const { return *stage_; }

private:
    std::shared_ptr<Stage> stage_;
    Renderer* renderer_;
    int fps_;
    std::int64_t frames_ = 0;
};

}  // namespace platform
