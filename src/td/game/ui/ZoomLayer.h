#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/Timers.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"
#include "platform/display/Sprite.h"

namespace platform {
class TouchEvent;
class Touch;
class Tween;
}  // namespace platform

namespace td::utils {
class EnterFrameManager;
}

namespace td::game::maps {
class MapImage;
}

namespace td::game::ui {

// The battle camera: it holds the battlefield (and the tower context layer above it) and
// pans it with one finger, zooms it with two, lets a fling glide on and switches between the
// default and the largest zoom on a double tap on the map picture. The battlefield always
// covers the visible part of the screen. The tutorials move it by script.
class ZoomLayer : public platform::Sprite {
public:
    static constexpr double MAX_SPEED = 10;
    static constexpr double MIN_STEP = 1;
    static constexpr double FRICTION = 0.75;
    static constexpr double MAX_ZOOM = 1.5;
    static constexpr std::int64_t MAX_DOUBLE_TAP_TIME = 350;
    static constexpr double ZOOM_TIME = 0.25;
    static constexpr double MOVE_TIME = 0.5;
    // Two taps further apart than this are no double tap.
    static constexpr double DOUBLE_TAP_DISTANCE = 20;

    // The screen in design units: the side offset and the visible height (at least 1024).
    struct Screen {
        std::int32_t xOffset = 0;
        std::uint32_t height = 1024;
    };
    static Screen currentScreen();

    // `size`: the content (768 x 1280 for the battle).
    explicit ZoomLayer(platform::Point size, Screen screen = currentScreen());
    ~ZoomLayer() override;

    // A level start or restart: screen mode, zoom limits, the start position, the player's
    // double-tap switch, and the touches.
    void init(const std::shared_ptr<maps::MapImage>& mapImage, double startOffsetY);
    void move(double screenY);
    void moveCenterTop();
    void moveBottom();
    // Where the camera stands once its move has ended, and at what scale: the end of the move
    // under way, else where it is.
    platform::Point aim() const;
    double aimScale() const;
    // A part of the battlefield and where on the screen (in the camera's parent's space) it
    // is to stand.
    struct Sight {
        platform::Rect area, on;
    };
    // Moves the camera from where it is heading, by as little as it takes, for each area to lie
    // inside its place on the screen, as far as the camera's bounds allow.
    void reveal(const std::vector<Sight>& sights);
    // Whether the camera can show every area in its place at its default zoom.
    bool canReveal(const std::vector<Sight>& sights) const;
    // Holds the position within the bounds at the current scale.
    void resize();
    void stop();
    void destroy();

    // The bounds at a scale.
    double minX(double s) const;
    double maxX() const;
    double minY(double s) const;
    double maxY() const;

    double getMinZoom() const { return minZoom_; }
    double getDefaultZoom() const { return defaultZoom_; }
    double getMaxZoom() const { return maxZoom_; }
    bool isTallScreenMode() const { return tallScreenMode_; }
    bool isMoving() const { return moving_; }
    bool isGliding() const { return gliding_; }
    bool isWaitingSecondTap() const { return firstTap_.has_value(); }
    double getSpeedX() const { return speedX_; }
    double getSpeedY() const { return speedY_; }
    const platform::Point& getStartOffset() const { return startOffset_; }
    void setScreen(Screen screen) { screen_ = screen; }

    // One glide step (the game clock calls it every frame while gliding).
    void accelerate();

private:
    void handleMultitouch(platform::TouchEvent& event);
    void handleTap(const platform::Touch& touch);
    void stopWaitingSecondTap(std::uint64_t tap);
    void forgetFirstTap();
    void clampXY(double newX, double newY);
    double clampX(double x, double s) const;
    double clampY(double y, double s) const;
    void animateTo(double scale, double x, double y, double time);
    // The move under way and where it ends.
    std::weak_ptr<platform::Tween> move_;
    platform::Point aim_;
    double aimScale_ = 1;
    void leaveClock();

    double speedX_ = 0, speedY_ = 0;
    bool moving_ = false;
    bool draging_ = false;
    std::optional<platform::Point> firstTap_;
    std::weak_ptr<maps::MapImage> mapImage_;
    platform::Point size_;
    platform::Point startOffset_;
    double minZoom_ = 1, defaultZoom_ = 1, maxZoom_ = MAX_ZOOM;
    std::uint32_t screenHeight_ = 1024;
    double screenYOffset_ = 0;
    bool tallScreenMode_ = false;
    bool disabledDoubleTapZoom_ = false;
    Screen screen_;
    bool listening_ = false;
    bool gliding_ = false;
    std::weak_ptr<utils::EnterFrameManager> clock_;
    // The waiting first tap and its timer: each first tap has its own, cancelled when the tap
    // is used or forgotten, so that an old timer never ends a later tap.
    platform::Timers::Id tapTimer_ = 0;
    std::uint64_t tapNumber_ = 0;
};

}  // namespace td::game::ui
