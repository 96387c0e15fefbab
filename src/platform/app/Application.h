#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Options.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class DisplayObject;
class Renderer;
class Stage;

// The main loop: a portrait window (or none, headless), the stage on it, and frames at the set
// frame rate. Each frame: input becomes touches and key events, the stage sends "enterFrame",
// the tween clock advances, the timers are polled, and the stage is drawn.
//
// With a window (or headless with --realtime) the loop paces itself by the wall clock and the
// tween clock advances by the real time passed. Headless, frames follow one another as fast as
// the machine allows and each steps exactly 1/fps of game time: the tween clock advances by
// that step and the device's monotonic clock (the timers', the run time's) reads the sum of
// the steps, so a run is the same whatever the machine's load. Such a run builds each frame's
// batches but draws the screen's pixels only when they are read (Renderer::setScreenDrawn):
// pixels nobody looks at would cost most of the frame. It draws every picture from its own
// atlas (no page cache, whose copies show the same pixels), which keeps its memory down.
//
// Focus loss and minimising send "deactivate" on the stage, getting it back "activate"; the
// game lowers the frame rate itself if it wants to.
class Application {
public:
    using RootFactory = std::function<std::shared_ptr<DisplayObject>(Application&)>;

    static constexpr int DEFAULT_WIDTH = 576;
    static constexpr int DEFAULT_HEIGHT = 768;

    explicit Application(Options options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, if any.
    static Application* current();

    // Starts SDL, makes the window and renderer and the stage, and applies the options to the
    // device and the random streams. False (with `error`) when the platform cannot start.
    bool init(std::string* error = nullptr);
    // Runs frames until quit() or, with --frames N, N frames. Returns the exit status.
    int run();
    // Ends the loop after the current frame.
    void quit(int status = 0);
    bool isRunning() const { return running_; }

    // Frames per second: 60, 30 or 1 (other values are taken as they are, at least 1).
    void setFrameRate(int fps);
    int frameRate() const { return fps_; }

    // Called once, when the loop starts (or at once if it runs already); the object it gives
    // is put on the stage. The game puts its root there.
    void setRootFactory(RootFactory factory);

    Stage& stage() const { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Renderer& renderer() const { return *renderer_; }
    const Options& options() const { return options_; }
    SDL_Window* window() const { return window_; }
    std::int64_t frameCount() const { return frames_; }
    // Frames are paced by the wall clock: with a window, or headless with --realtime.
    bool isPaced() const { return !options_.headless || options_.realtime; }
    // Seconds the world has been advanced by the frames run so far.
    double gameSeconds() const { return gameSeconds_; }
    bool isActive() const { return active_; }

    // A stopped scene graph neither draws nor advances its tweens; the stage still gets its
    // frames (touches, "enterFrame") and the real-time timers are still polled. Used while the
    // application is in the background.
    void setSceneStopped(bool stopped) { sceneStopped_ = stopped; }
    bool isSceneStopped() const { return sceneStopped_; }

    // One frame of the world: touches and "enterFrame" on the stage, then the tween clock
    // and the timers. Shared with ManualFrameSource.
    static void advanceWorld(Stage& stage, double seconds);

    // Handles one SDL event (quit, window changes, input); public for tests.
    void handleEvent(const SDL_Event& event);

private:
    void frame(double seconds);
    void setActive(bool active);
    void updateSizes();
    void createRoot();

    Options options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Stage> stage_;
    RootFactory rootFactory_;
    bool rootMade_ = false;
    bool sdlStarted_ = false;
    bool running_ = false;
    bool active_ = true;
    bool sceneStopped_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    int exitStatus_ = 0;
    int fps_ = 60;
    std::int64_t frames_ = 0;
    double gameSeconds_ = 0.0;
    // The device's monotonic clock reads gameSeconds_ (unpaced runs), until this goes.
    bool ownsMonotonicClock_ = false;
};

}  // namespace platform
