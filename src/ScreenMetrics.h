#pragma once

#include <cstdint>

class StartupBase;

// Where the game's design box lies on the device's screen, the frame rate and the device's
// performance class. Start-up computes it once; everything that lays out the screen or paces
// frames reads it through `current()`.
class ScreenMetrics {
public:
    // The design box every screen is laid out in, in design units.
    static constexpr std::uint32_t DESIGN_WIDTH = 768;
    static constexpr std::uint32_t DESIGN_HEIGHT = 1024;
    // The tallest screen the intro picture covers at the design width.
    static constexpr std::uint32_t MAX_HEIGHT = 1280;

    static constexpr std::uint32_t SCREEN_NORMAL = 0;
    static constexpr std::uint32_t SCREEN_TALL = 1;
    static constexpr std::uint32_t SCREEN_WIDE = 2;

    // Where the design box lies on the screen, in pixels.
    struct Viewport {
        double x = 0, y = 0, width = DESIGN_WIDTH, height = DESIGN_HEIGHT;
    };

    std::uint32_t screenType = SCREEN_NORMAL;
    bool menuTitleVisible = true;
    bool loaderTitleVisible = true;
    // Screen pixels per design unit.
    double k = 1;
    Viewport viewport;
    // Design units of the box hidden at each side (negative: screen shown beyond the box).
    std::int32_t xOffset = 0;
    // The screen's height in design units, and half the box height it lacks (negative when
    // the screen is taller than the box).
    std::uint32_t screenHeight = DESIGN_HEIGHT;
    std::int32_t deltaH = 0;
    // The display cutout's inset at the top, in design units.
    std::uint32_t cutout = 0;
    // The frame rate the game runs at (60, or 30 on slow devices), and the one its timings
    // are measured in.
    std::uint32_t fps = 60;
    std::uint32_t realFps = 60;
    // The device is of year class 2014 or newer.
    bool device2014 = false;

    // The screen type, the title flags and the design box for a screen of `width` x `height`
    // pixels; the other fields stay as they are.
    void fitScreen(int width, int height);
    // The frame rates and the performance flag of a device of a year class: 30 frames a second
    // for 2012 or older, the faster enemy routine from 2014 on, 2013 as it is. Start-up and the
    // battle simulator read the device through this one rule.
    void fitYearClass(int yearClass) {
        if (yearClass <= 2012) {
            fps = 30;
            realFps = 30;
        } else if (yearClass >= 2014) {
            device2014 = true;
        }
    }

    // The one value the game reads.
    static constexpr const ScreenMetrics& current() { return current_; }

private:
    // Only start-up writes it.
    friend class StartupBase;
    static ScreenMetrics current_;
};

inline ScreenMetrics ScreenMetrics::current_{};
