#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ScreenMetrics.h"
#include "platform/display/EventDispatcher.h"

namespace platform {
class Application;
class DisplayObject;
}  // namespace platform
class BitmapIntro;

// The first game code that runs: it sets up the stage, reads the device's screen and
// performance class, maps the design box onto the screen, shows the splash, starts the
// scene graph with its root and handles the application's activation and deactivation for
// the life of the process. What it computes about the screen is published once, as
// ScreenMetrics::current(); the asset settings are statics.
class StartupBase {
public:
    static constexpr std::uint32_t SCREEN_NORMAL = ScreenMetrics::SCREEN_NORMAL;
    static constexpr std::uint32_t SCREEN_TALL = ScreenMetrics::SCREEN_TALL;
    static constexpr std::uint32_t SCREEN_WIDE = ScreenMetrics::SCREEN_WIDE;

    using Viewport = ScreenMetrics::Viewport;

    // Asset platform folder: "pc" when the OS text names Windows or a Mac, else "android".
    static inline std::string os = "android";
    static inline bool hd = false;
    static inline int scale = 1;
    // The screen metrics under their start-up names (read only).
    // The frame rate the game runs at: 60, or 30 on slow devices.
    static constexpr const std::uint32_t& fps = ScreenMetrics::current().fps;
    // Where the design box lies on the screen, in pixels.
    static constexpr const Viewport& viewport = ScreenMetrics::current().viewport;
    // Screen pixels per design unit.
    static constexpr const double& k = ScreenMetrics::current().k;
    static constexpr const std::uint32_t& screenType = ScreenMetrics::current().screenType;
    static constexpr const bool& menuTitleVisible = ScreenMetrics::current().menuTitleVisible;
    static constexpr const bool& loaderTitleVisible = ScreenMetrics::current().loaderTitleVisible;

    explicit StartupBase(platform::Application& app);
    virtual ~StartupBase();
    StartupBase(const StartupBase&) = delete;
    StartupBase& operator=(const StartupBase&) = delete;

    // The start-up sequence; call once, after construction (the hooks are virtual).
    void start();

    // The screen type, the title flags and the design box for a screen of `width` x
    // `height` pixels, published: `screenType`, the two flags, `k`, `viewport`, the side
    // offset, the screen height and its half difference to the box height.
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
    // The metrics start() is computing; the hooks above fill in their part, then start()
    // publishes them.
    ScreenMetrics metrics_;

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
