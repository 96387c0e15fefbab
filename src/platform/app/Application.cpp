/*
 * Starts SDL, a renderer and a stage, then turns passing time into frames. init() has to succeed
 * before run(), which returns 1 when there is no stage or renderer. A frame drains SDL's queue
 * through handleEvent(), advances the world by the step it is given and, unless the scene is
 * stopped, draws the stage. Paced and unpaced runs share frame(); they differ in where the step
 * comes from and in what the device's monotonic clock reads.
 */
#include "platform/app/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
Application* currentApp = nullptr;
// Longest step the tween clock takes in one frame, so a stall (a debugger, a suspended
// laptop) does not fling every animation to its end at once.
constexpr double MAX_STEP_SECONDS = 1.0;
}  // namespace

Application::Application(Options options) : options_(std::move(options)) {
    // The first instance stays current while it lives; a second one neither replaces it nor, in
    // its destructor, clears it.
    if (!currentApp) currentApp = this;
}

Application::~Application() {
    // The order matters: the stage goes while the renderer still exists, the renderer before the
    // window it draws to, and SDL's subsystems last.
    if (stage_) {
        stage_->removeChildren();
        stage_.reset();
    }
    renderer_.reset();
    // The installed clock reads gameSeconds_ through this, so it must be taken out before the
    // object goes.
    if (ownsMonotonicClock_) Device::instance().setMonotonicClock({});
    if (window_) SDL_DestroyWindow(window_);
    // Set only once SDL_InitSubSystem has succeeded, so a failed init() does not quit subsystems
    // it never started.
    if (sdlStarted_) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (currentApp == this) currentApp = nullptr;
}

Application* Application::current() {
    return currentApp;
}

bool Application::init(std::string* error) {
    // Returns false so that a failing step can end init() in one statement; what was made before
    // it stays until the destructor.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    if (options_.headless) {
        // SDL picks its drivers when a subsystem starts, so these come before SDL_InitSubSystem;
        // the 1 overwrites a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Set before the renderer is made: presenting must not wait for the display, as run() does the
    // pacing.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Each finger is its own touch; SDL's mouse made from a finger would be a second one.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Makes Android's back button arrive as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL");
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    int w = options_.screenWidth.value_or(DEFAULT_WIDTH);
    int h = options_.screenHeight.value_or(DEFAULT_HEIGHT);
    if (options_.headless) {
        renderer_ = Renderer::createHeadless(w, h);
        if (!renderer_) return fail("cannot make the headless renderer");
    } else {
        window_ = SDL_CreateWindow("Quorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail("cannot open the window");
        SDL_Renderer* sdl =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl) return fail("cannot make a renderer for the window");
        renderer_ = std::make_unique<Renderer>(sdl, true);
    }
    Renderer::setCurrent(renderer_.get());
    // Sized by the renderer's output, not by w and h: on a high-density display the window may
    // have more pixels than were asked for.
    stage_ = Stage::create(renderer_->outputWidth(), renderer_->outputHeight());
    updateSizes();
    if (!isPaced()) {
        // Nothing is drawn from the page cache's copies but the frames read back, which show
        // the same pixels drawn from the atlases: its pages would only take memory.
        renderer_->setPaging(false);
        renderer_->setScreenDrawn(false, [this] {
            renderer_->clear(stage_->color());
            renderer_->renderTree(*stage_);
        });
    }

    Device& device = Device::instance();
    if (options_.yearClass) device.setYearClass(*options_.yearClass);
    if (!options_.lang.empty()) device.overrideLanguage(options_.lang);
    // Tests whether a seed was given, so 0 counts as a seed too.
    if (options_.seed) Random::seedAll(*options_.seed);
    if (!isPaced()) {
        // Whole milliseconds of game time; the epsilon keeps 60 steps of 1/60 at 1000.
        device.setMonotonicClock(
            [this] { return static_cast<std::int64_t>(std::floor(gameSeconds_ * 1000.0 + 1e-6)); });
        ownsMonotonicClock_ = true;
    }
    return true;
}

// SDL reports the mouse in window units while the stage works in output pixels. A window 576 wide
// with an output of 1152 gives an input scale of 2. The check for zero keeps a window without a
// size from dividing by zero.
void Application::updateSizes() {
    int ow = renderer_->outputWidth(), oh = renderer_->outputHeight();
    stage_->setStageSize(ow, oh);
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) stage_->setInputScale(static_cast<float>(ow) / ww, static_cast<float>(oh) / wh);
    }
    Device::instance().setScreenSize(ow, oh);
}

void Application::setFrameRate(int fps) {
    // At least 1, because run() divides by it.
    fps_ = std::max(fps, 1);
}

// Clearing rootMade_ lets the new factory run even if an earlier one has; the earlier root is not
// taken off the stage.
void Application::setRootFactory(RootFactory factory) {
    rootFactory_ = std::move(factory);
    rootMade_ = false;
    if (running_) createRoot();
}

void Application::createRoot() {
    if (rootMade_ || !rootFactory_ || !stage_) return;
    // Set before the factory runs, so it is called once even if it returns null or run() is
    // entered again.
    rootMade_ = true;
    if (auto root = rootFactory_(*this)) stage_->addChild(root);
}

// Only sets fields that run() looks at between frames. run() sets both anew when it starts, so a
// call before it has no effect.
void Application::quit(int status) {
    exitStatus_ = status;
    running_ = false;
}

// A repeated state sends nothing: losing focus and then being minimised gives one DEACTIVATE. The
// field changes before the event goes out, so listeners already see the new state.
void Application::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) stage_->cancelTouches();
    stage_->dispatchEventWith(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

// Cases that return are used up here; those that break fall through to the stage.
void Application::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit(0);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The pictures of render targets are gone, the renderer's pages among them.
            if (renderer_) renderer_->resetPages();
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateSizes();
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    setActive(false);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    setActive(false);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    // Becoming active by window events takes both focus and a window that is not
                    // minimised, in either order. If focus comes first, the later RESTORED or
                    // SHOWN activates; if the window is restored first, FOCUS_GAINED does.
                    if (!minimised_) setActive(true);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    if (focused_) setActive(true);
                    return;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    stage_->handleSdlEvent(e);
}

void Application::advanceWorld(Stage& stage, double seconds) {
    // The stage goes first, so tweens its frame handlers add are in the clock before it advances.
    stage.advanceFrame(seconds);
    TweenClock::instance().advance(seconds);
    Timers::instance().poll();
}

void Application::frame(double seconds) {
    // Counted first, so timers polled in this frame see the time the tween clock reaches.
    gameSeconds_ += seconds;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    // Read after the events, so a listener that stops or restarts the scene changes this very
    // frame. Game time and the frame count go on either way.
    if (sceneStopped_) {
        stage_->advanceFrame(seconds);
        Timers::instance().poll();
    } else {
        advanceWorld(*stage_, seconds);
        renderer_->resetDrawCalls();
        renderer_->clear(stage_->color());
        renderer_->renderTree(*stage_);
        renderer_->present();
    }
    ++frames_;
}

int Application::run() {
    if (!stage_ || !renderer_) return 1;
    running_ = true;
    exitStatus_ = 0;
    createRoot();
    // The limit is compared with frames_, which run() does not reset. With --frames 0 the root is
    // made but no frame runs.
    if (!isPaced()) {
        while (running_ && !(options_.frames && frames_ >= *options_.frames)) frame(1.0 / fps_);
        running_ = false;
        return exitStatus_;
    }
    const std::uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
    std::uint64_t last = SDL_GetPerformanceCounter();
    while (running_) {
        if (options_.frames && frames_ >= *options_.frames) break;
        const std::uint64_t start = SDL_GetPerformanceCounter();
        // After a stall of 5 seconds the world moves on by 1; the other 4 are dropped, since last
        // is set to start and not to the time accounted for.
        double passed = std::min(static_cast<double>(start - last) / static_cast<double>(ticksPerSecond),
                                 MAX_STEP_SECONDS);
        last = start;
        frame(passed);
        // Pace by our own clock, whatever the display's refresh. Events that come while we
        // wait are handled at once, so a frame-rate change (say, back to 60 on "activate")
        // takes effect without sitting out the rest of a long frame.
        while (running_) {
            // Worked out anew on each pass, so going from 1 to 60 fps moves the deadline from a
            // second to a sixtieth after start. It counts from the start of the frame, so the time
            // spent drawing is part of the wait.
            const std::uint64_t due = start + ticksPerSecond / static_cast<std::uint64_t>(fps_);
            const std::uint64_t now = SDL_GetPerformanceCounter();
            if (now >= due) break;
            auto ms = static_cast<int>((due - now) * 1000 / ticksPerSecond);
            SDL_Event e;
            // Whole milliseconds are rounded down: with 16.7 ms left it waits up to 16, then
            // yields in short turns until the deadline.
            if (ms <= 0) {
                SDL_Delay(0);
            } else if (SDL_WaitEventTimeout(&e, ms)) {
                handleEvent(e);
            }
        }
    }
    running_ = false;
    return exitStatus_;
}

}  // namespace platform
