#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the game may know about the machine it runs on: screen pixels, performance class,
// cutout inset, operating system, languages and the two clocks. Every value can be set
// (by the command line at start-up, or by a test); unset values come from the system.
class Device {
public:
    // Brand, device, manufacturer, model and display name of the hardware, plus the OS.
    struct Info {
        std::string brand;
        std::string device;
        std::string manufacturer;
        std::string model;
        std::string name;
        std::string osName;
        std::string osVersion;
    };

    static Device& instance();
    // Drops every set value and clock, so the next query starts from the system again.
    static void resetInstance();

    // The window's size in pixels (576 x 768 until the main loop sets the real one).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    // Screen density, pixels per inch of the stage's coordinates; the control kit measures
    // drag distances and throw speeds in inches with it. 160 until set.
    float pixelsPerInch() const { return pixelsPerInch_; }
    void setPixelsPerInch(float ppi) { pixelsPerInch_ = ppi > 0.f ? ppi : 160.f; }

    // The device's year class: its performance as the year such phones were new (2015).
    int yearClass() const { return yearClass_; }
    void setYearClass(int year) { yearClass_ = year; }

    // Safe top inset of a display cutout, in pixels; 0 on a desktop.
    int cutoutInset() const { return cutoutInset_; }
    void setCutoutInset(int pixels) { cutoutInset_ = pixels < 0 ? 0 : pixels; }

    // The runtime's description of the operating system, e.g. "Linux 6.1.0-18-amd64".
    std::string osText() const;
    void setOsText(std::string text) { osText_ = std::move(text); }

    const Info& info() const;
    void setInfo(Info info) { info_ = std::move(info); }

    // The device language as a code: two lower-case letters ("en", "pt"), "zh-CN" or
    // "zh-TW" for Chinese, "xu" when the system names no language.
    std::string language() const;
    void setLanguage(std::string code) { language_ = std::move(code); }
    // Ordered preferred languages as tags ("pt-BR", "en"); may be empty.
    std::vector<std::string> preferredLanguages() const;
    void setPreferredLanguages(std::vector<std::string> tags) { preferred_ = std::move(tags); }
    // The --lang switch: the given tag becomes the device language and the only preferred one.
    void overrideLanguage(const std::string& tag);

    // Wall clock, whole seconds since the Unix epoch.
    std::int64_t wallClockSeconds() const;
    // Monotonic milliseconds from an arbitrary start; never goes back.
    std::int64_t monotonicMs() const;
    // Replace a clock (tests); an empty function restores the system clock.
    void setWallClock(std::function<std::int64_t()> clock) { wallClock_ = std::move(clock); }
    void setMonotonicClock(std::function<std::int64_t()> clock) { monotonicClock_ = std::move(clock); }
    // The monotonic clock is one of the above (a headless run's game time, a test's held clock),
    // not the system's: it does not move while a frame works.
    bool monotonicClockReplaced() const { return static_cast<bool>(monotonicClock_); }

    // Turns a locale (language, optional country) into the device language code above.
    static std::string languageCode(const std::string& language, const std::string& country);

private:
    Device() = default;

    int screenWidth_ = 576;
    int screenHeight_ = 768;
    float pixelsPerInch_ = 160.f;
    int yearClass_ = 2015;
    int cutoutInset_ = 0;
    std::optional<std::string> osText_;
    mutable std::optional<Info> info_;
    std::optional<std::string> language_;
    std::optional<std::vector<std::string>> preferred_;
    std::function<std::int64_t()> wallClock_;
    std::function<std::int64_t()> monotonicClock_;
};

}  // namespace platform
