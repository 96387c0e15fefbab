/*
 * Runs the application's world step at a fixed length, without pacing or polling SDL for events.
 */
#include "platform/app/ManualFrameSource.h"

#include <cmath>

#include "platform/app/Application.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

namespace platform {

ManualFrameSource::ManualFrameSource(std::shared_ptr<Stage> stage, int fps, Renderer* renderer)
    : stage_(std::move(stage)), renderer_(renderer), fps_(fps < 1 ? 1 : fps) {}

void ManualFrameSource::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Application::advanceWorld(*stage_, 1.0 / fps_);
        if (renderer_) {
            renderer_->clear(stage_->color());
            renderer_->renderTree(*stage_);
            renderer_->present();
        }
        ++frames_;
    }
}

void ManualFrameSource::advanceSeconds(double seconds) {
    // Rounds up to whole frames: at 60 fps, 0.51 s is 30.6 and gives 31. The epsilon keeps a
    // rounding error just above 30 from adding a frame.
    int n = static_cast<int>(std::ceil(seconds * fps_ - 1e-9));
    step(n < 1 ? 1 : n);
}

}  // namespace platform
