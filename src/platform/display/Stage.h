#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"

union SDL_Event;

namespace platform {

// The root of the scene graph. It covers the window in output pixels: stage coordinates are
// window pixels, and the game scales its own root sprite inside it.
//
// Input arrives as SDL events (handleSdlEvent) or is queued directly (enqueueTouch, for tests
// and scripted play); queued touches are sent as TouchEvents by processTouches, which the
// frame loop calls once per frame before "enterFrame".
class Stage : public Sprite {
public:
    Stage(int width, int height);
    ~Stage() override;

    static std::shared_ptr<Stage> create(int width, int height) {
        return std::make_shared<Stage>(width, height);
    }

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Dispatches "resize" when the size changes.
    void setStageSize(int width, int height);
    // Background colour, 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb; }

    // One stage frame: sends the queued touches, then broadcasts "enterFrame" whose data is
    // the passed time in seconds (double).
    void advanceFrame(double passedSeconds);
    // Seconds of frames advanced so far.
    double elapsedTime() const { return elapsed_; }

    // --- touches ---------------------------------------------------------------------------
    // Positions are in stage coordinates. Phases: Began, Moved, Ended for pressed touches;
    // Hover for a pointer without a button.
    void enqueueTouch(int id, TouchPhase phase, float x, float y);
    // A two-finger pinch about (x, y) that changes the fingers' distance by `factor`, as the
    // mouse wheel gives it on a desktop: two touches begin on whatever lies under the point,
    // move apart (factor > 1) or together, and end. Ignored while a button or finger is down.
    void enqueuePinch(float x, float y, float factor);
    // The ids of the two pinch touches (fingers count from 1, the mouse is 0).
    static constexpr int PINCH_FIRST_ID = -2, PINCH_SECOND_ID = -1;
    // Half the distance between the pinch touches when they begin, in stage units.
    static constexpr float PINCH_SPREAD = 100.f;
    void processTouches();
    // Ends every current touch at once (as when the window loses focus).
    void cancelTouches();
    const std::vector<Touch>& currentTouches() const { return touches_; }
    // Window coordinates are multiplied by these to give stage coordinates.
    void setInputScale(float sx, float sy) {
        inputScaleX_ = sx;
        inputScaleY_ = sy;
    }
    void setModifierKeys(bool shift, bool ctrl) {
        shift_ = shift;
        ctrl_ = ctrl;
    }

    // --- keys ------------------------------------------------------------------------------
    // Broadcasts a KeyboardEvent; returns true when a listener consumed it (preventDefault).
    bool dispatchKey(std::string_view type, std::int32_t keyCode, bool shift = false, bool ctrl = false,
                     bool alt = false);

    // Turns SDL mouse, finger and key events into touches and key events. Returns true when
    // the event was one of those.
    bool handleSdlEvent(const SDL_Event& event);

    // Anything not hit by a child hits the stage itself.
    DisplayObject* hitTest(const Point& localPoint) override;

private:
    struct Pending {
        int id;
        TouchPhase phase;
        float x, y;
        // Where a beginning touch looks for its target, when not at its own position.
        bool pinned = false;
        float hitX = 0, hitY = 0;
    };
    void processBatch(const std::vector<Pending>& batch);
    Touch* findTouch(int id);
    int fingerId(std::int64_t sdlFingerId, bool create);

    int width_, height_;
    std::uint32_t color_ = 0x000000;
    double elapsed_ = 0;
    std::vector<Pending> queue_;
    std::vector<Touch> touches_;
    float inputScaleX_ = 1, inputScaleY_ = 1;
    bool shift_ = false, ctrl_ = false;
    bool mouseDown_ = false;
    std::vector<std::pair<std::int64_t, int>> fingers_;
    int nextFinger_ = 1;
    struct LastTap {
        float x = 0, y = 0;
        double time = -1;
        int count = 0;
    } lastTap_;
};

}  // namespace platform
