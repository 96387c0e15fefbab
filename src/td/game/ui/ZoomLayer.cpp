/*
 * Turns touches and scripted calls into a position and scale for this sprite, using bounds
 * computed from the content size and the screen. init comes first: it sets the zoom limits and
 * starts the touch listener. One-finger moves shift the sprite at once and leave a speed, which
 * accelerate then spends on the game clock. Double taps and scripted moves go through animateTo,
 * which records where the move ends so that reveal can plan from there.
 */
#include "td/game/ui/ZoomLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ScreenMetrics.h"
#include "platform/anim/Tween.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "td/GlobalProfile.h"
#include "td/game/BattleHost.h"
#include "td/game/maps/MapImage.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game::ui {

ZoomLayer::Screen ZoomLayer::currentScreen() {
    const ScreenMetrics& m = ScreenMetrics::current();
    return Screen{m.xOffset, m.screenHeight};
}

ZoomLayer::ZoomLayer(platform::Point size, Screen screen) : size_(size), screen_(screen) {}

ZoomLayer::~ZoomLayer() {
    if (tapTimer_) platform::Timers::instance().cancel(tapTimer_);
    leaveClock();
}

void ZoomLayer::init(const std::shared_ptr<maps::MapImage>& mapImage, double startOffsetY) {
    mapImage_ = mapImage;
    startOffset_ = platform::Point(0, static_cast<float>(startOffsetY));
    setPosition(startOffset_.x, startOffset_.y);
    const double offset = screen_.xOffset;
    const double sh = std::max<double>(screen_.height, 1);
    tallScreenMode_ = false;
    if (sh < 1280) {
        // A negative offset makes more than 768 units of width visible, and the default zoom
        // stretches the content to match: -96 gives (768 + 192) / 768 = 1.25. For content 768
        // wide, minX and maxX are then both -96, leaving no sideways travel.
        if (offset < 0) {
            defaultZoom_ = (768.0 - 2 * offset) / 768.0;
            startOffset_.x = static_cast<float>(offset);
        } else {
            defaultZoom_ = 1;
        }
        screenHeight_ = 1024;
        screenYOffset_ = -(sh - 1024) / 2;
    } else {
        // Here the height decides: 1600 gives zoom 1.25 and a start y of -288, which is also both
        // minY and maxY at that scale for content 1280 high.
        defaultZoom_ = sh / 1280.0;
        screenHeight_ = static_cast<std::uint32_t>(sh);
        screenYOffset_ = (sh - 1024) / 2;
        startOffset_.y = static_cast<float>(-(sh - 1024) / 2);
        tallScreenMode_ = true;
    }
    // The larger of the width and height fits is the lower limit. The upper limit is raised to it
    // if needed, since std::clamp in the pinch requires ordered limits.
    minZoom_ = std::max((768.0 - 2 * offset) / 768.0, sh / 1280.0);
    maxZoom_ = std::max(MAX_ZOOM, minZoom_);
    if (tallScreenMode_ || offset < 0) {
        setScale(static_cast<float>(defaultZoom_));
        setPosition(startOffset_.x, startOffset_.y);
    } else {
        animateTo(defaultZoom_, startOffset_.x, startOffset_.y, ZOOM_TIME);
    }
    disabledDoubleTapZoom_ = GlobalProfile::getInstance().getBoolean(GlobalProfile::DISABLE_DOUBLE_TAP_ZOOM);
    if (!listening_) {
        listening_ = true;
        addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event& e) {
            handleMultitouch(static_cast<platform::TouchEvent&>(e));
        });
    }
}

double ZoomLayer::maxX() const {
    return screen_.xOffset;
}

double ZoomLayer::minX(double s) const {
    return size_.x - size_.x * s - screen_.xOffset;
}

// The visible height is centred on the 1024 design height, so a 1200 screen starts at -88. The
// cast precedes the subtraction because unsigned arithmetic would wrap below 1024.
double ZoomLayer::maxY() const {
    return -(static_cast<double>(screen_.height) - 1024) / 2;
}

double ZoomLayer::minY(double s) const {
    return 1024 + (static_cast<double>(screen_.height) - 1024) / 2 - size_.y * s;
}

double ZoomLayer::clampX(double x, double s) const {
    return std::max(std::min(x, maxX()), minX(s));
}

double ZoomLayer::clampY(double y, double s) const {
    return std::max(std::min(y, maxY()), minY(s));
}

void ZoomLayer::clampXY(double newX, double newY) {
    const double s = scaleX();
    setPosition(static_cast<float>(clampX(newX, s)), static_cast<float>(clampY(newY, s)));
}

void ZoomLayer::resize() {
    clampXY(x(), y());
}

void ZoomLayer::handleMultitouch(platform::TouchEvent& event) {
    if (event.getTouch(this, platform::TouchPhase::Began)) {
        moving_ = true;
        return;
    }
    if (!moving_) return;
    const platform::DisplayObject* space = parent();
    const auto moved = event.getTouches(this, platform::TouchPhase::Moved);
    if (moved.size() == 1) {
        const platform::Point d = moved[0]->getMovement(space);
        clampXY(x() + d.x, y() + d.y);
        speedX_ = std::clamp<double>(d.x, -MAX_SPEED, MAX_SPEED);
        speedY_ = std::clamp<double>(d.y, -MAX_SPEED, MAX_SPEED);
        if (std::abs(speedX_) + std::abs(speedY_) > MIN_STEP) draging_ = true;
    } else if (moved.size() == 2) {
        const platform::Point p1 = moved[0]->getLocation(space), p2 = moved[1]->getLocation(space);
        const platform::Point q1 = moved[0]->getPreviousLocation(space),
                              q2 = moved[1]->getPreviousLocation(space);
        const double before = std::hypot(q1.x - q2.x, q1.y - q2.y);
        const double after = std::hypot(p1.x - p2.x, p1.y - p2.y);
        const double s = scaleX();
        // Fingers that started on one point give no ratio: the scale stays.
        if (before > 0 && s > 0 && std::isfinite(after / before)) {
            // Fingers going from 100 to 120 apart at scale 1 ask for 1.2. Scaling the position
            // about the midpoint keeps the map point there in place: x 0 with midpoint 200 becomes
            // 200 - 200 * 1.2 = -40. The scale is set first because clampXY reads it.
            const double next = std::clamp(s * after / before, minZoom_, maxZoom_);
            const double mx = (p1.x + p2.x) / 2.0, my = (p1.y + p2.y) / 2.0;
            const double k = next / s;
            setScale(static_cast<float>(next));
            clampXY(mx - (mx - x()) * k, my - (my - y()) * k);
        }
    }
    const auto ended = event.getTouches(this, platform::TouchPhase::Ended);
    if (ended.size() != 1) return;
    // A single lifted finger ends the gesture, so another finger still down moves nothing until a
    // new touch begins.
    moving_ = false;
    if (draging_) {
        draging_ = false;
        if (auto clock = BattleHost::get().efm) {
            // A glide still running is taken off its clock first, so that accelerate is not
            // registered twice; clock_ remembers which clock to leave later.
            leaveClock();
            clock_ = clock;
            gliding_ = true;
            clock->addFunction(BattleHost::fps(), self<ZoomLayer>(), &ZoomLayer::accelerate);
        }
        return;
    }
    handleTap(*ended[0]);
}

// Each step moves by the current speed, then keeps three quarters of it, and an axis below
// MIN_STEP stops. A speed of 4 gives steps of 4, 3, 2.25, 1.69 and 1.27, about 12 units, unless a
// bound stops it sooner.
void ZoomLayer::accelerate() {
    clampXY(x() + speedX_, y() + speedY_);
    speedX_ *= FRICTION;
    speedY_ *= FRICTION;
    if (std::abs(speedX_) < MIN_STEP) speedX_ = 0;
    if (std::abs(speedY_) < MIN_STEP) speedY_ = 0;
    if (speedX_ == 0 && speedY_ == 0) leaveClock();
}

void ZoomLayer::leaveClock() {
    if (auto clock = clock_.lock()) clock->removeFunction(BattleHost::fps(), this, &ZoomLayer::accelerate);
    clock_.reset();
    gliding_ = false;
}

void ZoomLayer::handleTap(const platform::Touch& touch) {
    auto image = mapImage_.lock();
    if (disabledDoubleTapZoom_ || !image) return;
    auto target = touch.target();
    if (!target || (target.get() != image.get() && !image->isTouched(target.get()))) return;
    const platform::Point p = touch.getLocation(parent());
    if (!firstTap_) {
        firstTap_ = p;
        const std::uint64_t tap = ++tapNumber_;
        // The callback holds a weak pointer and the tap's number, so it neither keeps the camera
        // alive nor ends a later wait.
        std::weak_ptr<ZoomLayer> weak = self<ZoomLayer>();
        tapTimer_ = platform::Timers::instance().start(
            MAX_DOUBLE_TAP_TIME,
            [weak, tap] {
                if (auto me = weak.lock()) me->stopWaitingSecondTap(tap);
            },
            weak);
        return;
    }
    // Copied before forgetFirstTap clears it. A second tap too far away is dropped as well, so the
    // next tap starts a new pair.
    const platform::Point first = *firstTap_;
    forgetFirstTap();
    if (std::hypot(p.x - first.x, p.y - first.y) > DOUBLE_TAP_DISTANCE) return;
    const double s = scaleX();
    // The tolerance absorbs the rounding of a scale passed as float. With limits 1 and 1.5, a
    // double tap at 1 goes to 1.5 and one at 1.2 goes back to 1.
    double t = s - defaultZoom_ <= 0.001 ? maxZoom_ : defaultZoom_;
    t = std::max(std::min(t, maxZoom_), defaultZoom_);
    // The point under the finger stays where it is.
    const double k = s > 0 ? t / s : 1;
    // The bounds are taken at the target scale; clampXY would use the current one.
    const double nx = std::max(std::min(p.x - (p.x - x()) * k, maxX()), minX(t));
    const double ny = std::max(std::min(p.y - (p.y - y()) * k, maxY()), minY(t));
    animateTo(t, nx, ny, ZOOM_TIME);
}

void ZoomLayer::stopWaitingSecondTap(std::uint64_t tap) {
    if (tap != tapNumber_) return;
    tapTimer_ = 0;
    firstTap_.reset();
}

void ZoomLayer::forgetFirstTap() {
    if (tapTimer_) platform::Timers::instance().cancel(tapTimer_);
    tapTimer_ = 0;
    ++tapNumber_;
    firstTap_.reset();
}

void ZoomLayer::animateTo(double scale, double toX, double toY, double time) {
    auto tween = platform::TweenClock::instance().tween(self<ZoomLayer>(), time);
    tween->scaleTo(static_cast<float>(scale));
    tween->moveTo(static_cast<float>(toX), static_cast<float>(toY));
    move_ = tween;
    aim_ = platform::Point(static_cast<float>(toX), static_cast<float>(toY));
    aimScale_ = scale;
}

platform::Point ZoomLayer::aim() const {
    auto tween = move_.lock();
    if (tween && platform::TweenClock::instance().contains(tween)) return aim_;
    return platform::Point(x(), y());
}

double ZoomLayer::aimScale() const {
    auto tween = move_.lock();
    if (tween && platform::TweenClock::instance().contains(tween)) return aimScale_;
    return scaleX();
}

namespace {

// The camera positions on one axis that put every [a, b] (scaled by s) inside its [lo, hi].
struct Range {
    double lo, hi;
};
// A camera at p shows [a, b] from p + a * s to p + b * s, so p must lie between lo - a * s and hi
// - b * s. At scale 1, an area of 100 to 200 in a place of 0 to 768 allows -100 to 568. An area
// larger than its place leaves the range empty, with lo above hi.
Range allowed(const std::vector<ZoomLayer::Sight>& sights, double s, bool vertical) {
    Range r{-1e9, 1e9};
    for (const auto& sight : sights) {
        const double a = vertical ? sight.area.y : sight.area.x;
        const double b = vertical ? sight.area.bottom() : sight.area.right();
        const double lo = vertical ? sight.on.y : sight.on.x;
        const double hi = vertical ? sight.on.bottom() : sight.on.right();
        r.lo = std::max(r.lo, lo - a * s);
        r.hi = std::min(r.hi, hi - b * s);
    }
    return r;
}

}  // namespace

bool ZoomLayer::canReveal(const std::vector<Sight>& sights) const {
    const double s = defaultZoom_;
    const Range x = allowed(sights, s, false), y = allowed(sights, s, true);
    return std::max(x.lo, minX(s)) <= std::min(x.hi, maxX()) + 0.5 &&
           std::max(y.lo, minY(s)) <= std::min(y.hi, maxY()) + 0.5;
}

void ZoomLayer::reveal(const std::vector<Sight>& sights) {
    const double s = aimScale();
    const platform::Point from = aim();
    // The nearest allowed position on each axis (the range's start when it is empty), then
    // held within the camera's bounds.
    auto nearest = [](double at, const Range& r) { return r.lo > r.hi ? r.lo : std::clamp(at, r.lo, r.hi); };
    const double toX = clampX(nearest(from.x, allowed(sights, s, false)), s);
    const double toY = clampY(nearest(from.y, allowed(sights, s, true)), s);
    if (std::abs(toX - from.x) < 0.5 && std::abs(toY - from.y) < 0.5) return;
    // The old move is removed first so that it cannot keep pulling towards its own end.
    platform::TweenClock::instance().removeTweens(weak_from_this());
    animateTo(s, toX, toY, MOVE_TIME);
}

void ZoomLayer::moveCenterTop() {
    animateTo(defaultZoom_, startOffset_.x, maxY(), MOVE_TIME);
}

void ZoomLayer::moveBottom() {
    animateTo(defaultZoom_, startOffset_.x, minY(defaultZoom_), MOVE_TIME);
}

// On a tall screen screenY is itself the target position, held within the bounds. Otherwise the
// target starts at the bottom position and shifts with the distance of screenY from the content's
// lower edge; at default zoom 1 that shift is zero.
void ZoomLayer::move(double screenY) {
    double toY;
    if (!tallScreenMode_)
        toY = minY(defaultZoom_) + (size_.y - screenY) * (defaultZoom_ - 1);
    else
        toY = clampY(screenY, scaleX());
    animateTo(defaultZoom_, startOffset_.x, toY, MOVE_TIME);
}

// Releasing the map makes taps do nothing; a later init can start listening again.
void ZoomLayer::stop() {
    mapImage_.reset();
    forgetFirstTap();
    moving_ = draging_ = false;
    if (listening_) removeEventListener(platform::TouchEvent::TOUCH, this);
    listening_ = false;
}

void ZoomLayer::destroy() {
    platform::TweenClock::instance().removeTweens(weak_from_this());
    leaveClock();
    stop();
    removeChildren();
}

}  // namespace td::game::ui
