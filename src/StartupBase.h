#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"

namespace platform {
class Application;
class DisplayObject;
}  // namespace platform
class BitmapIntro;

// The first game code that runs: it sets up the stage, reads the device's screen and
// performance class, maps the 768 x 1024 design box onto the screen, shows the splash,
// starts the scene graph with its root and handles the application's activation and
// deactivation for the life of the process. What it computes is published as statics.
class StartupBase {
public:
    static constexpr std::uint32_t SCREEN_NORMAL = 0;
    static constexpr std::uint32_t SCREEN_TALL = 1;
    static constexpr std::uint32_t SCREEN_WIDE = 2;

    struct Viewport {
        double x = 0, y = 0, width = 768, height = 1024;
    };

    // Asset platform folder: "pc" when the OS text names Windows or a Mac, else "android".
    static inline std::string os = "android";
    static inline bool hd = false;
    static inline int scale = 1;
    // The frame rate the game runs at: 60, or 30 on slow devices.
    static inline std::uint32_t fps = 60;
    // Where the design box lies on the screen, in pixels.
    static Viewport viewport;
    // Screen pixels per design unit.
    static inline double k = 1;
    static inline std::uint32_t screenType = SCREEN_NORMAL;
    static inline bool menuTitleVisible = true;
    static inline bool loaderTitleVisible = true;

    explicit StartupBase(platform::Application& app);
    virtual ~StartupBase();
    StartupBase(const StartupBase&) = delete;
    StartupBase& operator=(const StartupBase&) = delete;

    // The start-up sequence; call once, after construction (the hooks are virtual).
    void start();

    // The screen type, the title flags and the design box for a screen of `width` x
    // `height` pixels: sets `screenType`, the two flags, `k`, `viewport` and Main's
    // SCREEN_X_OFFSET, SCREEN_HEIGHT and DELTA_H.
    static void computeMetrics(int width, int height);
    // Every metric back to its value before start-up (tests).
    static void resetMetrics();

    // The window changed size: the metrics again for the new size, and the scene graph's root
    // (whichever screen is on the stage) placed by them once more.
    void resize();

    // The application went to the background: sound paused (pauseSound), one frame a second.
    void deactivate();
    // Back in front: the last screen logged again, sound resumed (resumeSound), the normal
    // frame rate.
    void activate();

    const std::shared_ptr<BitmapIntro>& getSplash() const { return splash_; }
    const std::shared_ptr<platform::DisplayObject>& getRoot() const { return root_; }

protected:
    // Called while the device information is at hand (year class and the like).
    virtual void detectDevicePerformance() {}
    // Called when reading the device information failed.
    virtual void onApplicationError() {}
    virtual void detectHdMode() {}
    // All of the game's sound paused while in the background and resumed from where it was;
    // the game's sound lives above this class, so the base has none to pause.
    virtual void pauseSound() {}
    virtual void resumeSound() {}
    // The scene graph's root (the preloader). Without one the splash stays on the stage.
    virtual std::shared_ptr<platform::DisplayObject> createRoot() { return nullptr; }

    platform::Application& app_;

private:
    std::shared_ptr<platform::DisplayObject> makeRoot();
    static void place(platform::DisplayObject& root);

    std::shared_ptr<BitmapIntro> splash_;
    std::shared_ptr<platform::DisplayObject> root_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    platform::EventDispatcher::ListenerId activateListener_ = 0;
    platform::EventDispatcher::ListenerId deactivateListener_ = 0;
    platform::EventDispatcher::ListenerId resizeListener_ = 0;
    bool started_ = false;
};

inline StartupBase::Viewport StartupBase::viewport{};
