/*
 * Builds a real ZoomLayer on a stage, feeds it queued touches and reads back its scale, position
 * and waiting state. Three clocks drive it, and each test moves them by hand: TweenClock for the
 * animated zoom, the frame manager's onFrame() for the glide after a fling, and the fixture's
 * `now` for the timers of a tap. Nothing moves between those calls, so the expected numbers can be
 * worked out exactly. A test first calls make(), which leaves the camera at rest, and only then
 * touches the stage.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/device/Device.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Quad.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "td/GlobalProfile.h"
#include "td/game/maps/MapImage.h"
#include "td/game/ui/ZoomLayer.h"

namespace td::game::testing {
namespace {

using platform::TouchPhase;
using ui::ZoomLayer;

// A camera over a 768 x 1280 field on a stage, with a map picture of three parts whose
// pictures cover the field, and a "tower" beside them.
class Camera : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        world->renderer(768, 1024);
        qvtest::FakeAtlas map("map01a");
        // The three heights add up to the field's: 400 + 480 + 400 = 1280.
        for (const auto& [part, height] :
             {std::pair<const char*, int>{"top", 400}, {"center", 480}, {"bottom", 400}})
            map.below(part, 768, height);
        map.addOverBlank(0xFF808080, 768, map.bottom());
        // Time stands still until a test adds to `now`, so the gap between two taps is exactly
        // what the test says.
        platform::Device::instance().setMonotonicClock([this] { return now; });
    }
    void TearDown() override {
        // A test may have dropped the layer itself, hence the null check. After the tests that
        // make a layer per row or direction, this is a second destroy() of the last one, so
        // destroy() must bear being repeated.
        if (zoom) zoom->destroy();
        zoom.reset();
        HudFixture::TearDown();
    }

    // Replaces the fixture's layer, picture and tower with new ones. A test that calls it in a
    // loop must first take the old layer off the stage, or both would lie there under the touches.
    // A startY of -128 centres the 1280 high field on the 1024 high stage: (1024 - 1280) / 2.
    void make(ZoomLayer::Screen screen, double startY = 0) {
        zoom = std::make_shared<ZoomLayer>(platform::Point(768, 1280), screen);
        image = std::make_shared<maps::MapImage>(1);
        zoom->addChild(image);
        tower = platform::Quad::create(60, 60);
        tower->setPosition(300, 300);
        zoom->addChild(tower);
        stage->addChild(zoom);
        zoom->init(image, startY);
        platform::TweenClock::instance().advance(1);  // the start animation ends
    }

    void tapAt(float x, float y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }

    // In milliseconds.
    std::int64_t now = 1000;
    std::shared_ptr<ZoomLayer> zoom;
    std::shared_ptr<maps::MapImage> image;
    std::shared_ptr<platform::Quad> tower;
};

TEST_F(Camera, LimitsFollowTheScreen) {
    struct Row {
        const char* what;
        // The first number is how far the visible area starts inside the 768 wide stage on both
        // sides, the second is its height. {96, 1024} shows x 96 to 672, which is 576 wide; {-64,
        // 1024} shows -64 to 832, which is 896 wide.
        ZoomLayer::Screen screen;
        // The smallest zoom still covers the visible area in both directions. For 16:9 that is the
        // larger of 576 / 768 = 0.75 and 1024 / 1280 = 0.8. The default is 1, unless the smallest
        // zoom is larger, as in the last row.
        double minZoom, defaultZoom, maxZoom;
        // The field's edges may not come inside the visible area. For 16:9 at zoom 1 the left edge
        // stays at or before 96, and the right edge at or past 672, so x is at least 672 - 768 =
        // -96. For 20:9 the 1280 high area reaches 128 past the stage at top and bottom, so y can
        // only be -128.
        double minX, maxX, minY, maxY;  // at the default zoom
        bool tall;
    } rows[] = {
        {"3:4", {0, 1024}, 1, 1, 1.5, 0, 0, -256, 0, false},
        {"16:9", {96, 1024}, 0.8, 1, 1.5, -96, 96, -256, 0, false},
        {"20:9", {96, 1280}, 1, 1, 1.5, -96, 96, -128, -128, true},
        {"wider than 3:4",
         {-64, 1024},
         896.0 / 768,
         896.0 / 768,
         1.5,
         -64,
         -64,
         1024 - 1280 * 896.0 / 768,
         0,
         false},
    };
    for (const auto& row : rows) {
        make(row.screen);
        EXPECT_NEAR(zoom->getMinZoom(), row.minZoom, 1e-9) << row.what;
        EXPECT_NEAR(zoom->getDefaultZoom(), row.defaultZoom, 1e-9) << row.what;
        EXPECT_NEAR(zoom->getMaxZoom(), row.maxZoom, 1e-9) << row.what;
        EXPECT_EQ(zoom->isTallScreenMode(), row.tall) << row.what;
        const double s = zoom->getDefaultZoom();
        // Only the lower bounds take the scale: they depend on where the field's right and bottom
        // edges fall, while the upper ones depend on its origin alone.
        EXPECT_NEAR(zoom->minX(s), row.minX, 1e-6) << row.what;
        EXPECT_NEAR(zoom->maxX(), row.maxX, 1e-6) << row.what;
        EXPECT_NEAR(zoom->minY(s), row.minY, 1e-3) << row.what;
        EXPECT_NEAR(zoom->maxY(), row.maxY, 1e-6) << row.what;
        EXPECT_NEAR(zoom->scaleX(), s, 1e-6) << row.what;
        // A pan far beyond every edge stops at the bounds.
        touch(TouchPhase::Began, 384, 500);
        touch(TouchPhase::Moved, 384 + 2000, 500 + 2000);
        EXPECT_NEAR(zoom->x(), row.maxX, 1e-3) << row.what;
        EXPECT_NEAR(zoom->y(), row.maxY, 1e-3) << row.what;
        touch(TouchPhase::Moved, 384 - 2000, 500 - 2000);
        EXPECT_NEAR(zoom->x(), row.minX, 1e-3) << row.what;
        EXPECT_NEAR(zoom->y(), row.minY, 1e-3) << row.what;
        touch(TouchPhase::Ended, 384 - 2000, 500 - 2000);
        efm->onFrame();
        zoom->destroy();
        zoom->removeFromParent();
    }
}

TEST_F(Camera, APinchScalesAboutThePointBetweenTheFingersWithinTheZoomLimits) {
    make({0, 1024}, -128);
    // The fingers start 100 apart with their middle at x 350.
    touch(TouchPhase::Began, 300, 400, 1);
    touch(TouchPhase::Began, 400, 400, 2);
    const platform::Point before = zoom->globalToLocal(platform::Point(350, 400));
    // Both moves are queued before one processTouches(), so the distance goes from 100 to 120 and
    // the scale to 1.2 in one step. With touch() the first finger would be handled alone, and the
    // middle would pass through 345.
    stage->enqueueTouch(1, TouchPhase::Moved, 290, 400);
    stage->enqueueTouch(2, TouchPhase::Moved, 410, 400);
    stage->processTouches();
    EXPECT_NEAR(zoom->scaleX(), 1.2, 1e-5);
    const platform::Point after = zoom->globalToLocal(platform::Point(350, 400));
    EXPECT_NEAR(after.x, before.x, 1e-3) << "the point between the fingers stays under them";
    EXPECT_NEAR(after.y, before.y, 1e-3);
    // Far apart: the largest zoom, and no further.
    stage->enqueueTouch(1, TouchPhase::Moved, 0, 400);
    // The distance grows from 120 to 760, which without a limit would give 1.2 * 760 / 120 = 7.6.
    stage->enqueueTouch(2, TouchPhase::Moved, 760, 400);
    stage->processTouches();
    EXPECT_NEAR(zoom->scaleX(), 1.5, 1e-6);
    // Both fingers on one point: no ratio, the scale stays.
    stage->enqueueTouch(1, TouchPhase::Moved, 500, 400);
    stage->enqueueTouch(2, TouchPhase::Moved, 500, 400);
    stage->processTouches();
    // The previous distance was 0, so a plain ratio would be 40 / 0. The checks ask only for a
    // finite scale within the limits, not for a certain value.
    stage->enqueueTouch(1, TouchPhase::Moved, 480, 400);
    stage->enqueueTouch(2, TouchPhase::Moved, 520, 400);
    stage->processTouches();
    EXPECT_TRUE(std::isfinite(zoom->scaleX()));
    EXPECT_GE(zoom->scaleX(), zoom->getMinZoom());
    EXPECT_LE(zoom->scaleX(), zoom->getMaxZoom());
}

TEST_F(Camera, TheMouseWheelPinchesAboutThePointer) {
    make({0, 1024}, -128);
    const platform::Point before = zoom->globalToLocal(platform::Point(200, 600));
    stage->enqueuePinch(200, 600, 1.1f);
    stage->processTouches();
    EXPECT_NEAR(zoom->scaleX(), 1.1, 1e-5);
    const platform::Point after = zoom->globalToLocal(platform::Point(200, 600));
    EXPECT_NEAR(after.x, before.x, 1e-2);
    EXPECT_NEAR(after.y, before.y, 1e-2);
    EXPECT_TRUE(stage->currentTouches().empty()) << "the wheel's fingers are gone again";
    // The same from the window's own wheel event, one notch toward the user: back again.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.mouseX = 200;
    wheel.wheel.mouseY = 600;
    EXPECT_TRUE(stage->handleSdlEvent(wheel));
    stage->processTouches();
    // One notch back divides 1.1 by 1.1. On this screen 1 is also the smallest zoom.
    EXPECT_NEAR(zoom->scaleX(), 1.0, 1e-4);
    // While the button is held (a drag), the wheel does nothing.
    touch(TouchPhase::Began, 100, 100, platform::Touch::MOUSE_ID);
    stage->enqueuePinch(200, 600, 1.1f);
    stage->processTouches();
    EXPECT_NEAR(zoom->scaleX(), 1.0, 1e-4);
}

TEST_F(Camera, AFlingGlidesWithFrictionOnTheGameClockAndStopsWhilePaused) {
    for (float direction : {1.f, -1.f}) {
        // This screen leaves x free from -96 to 96; on {0, 1024} both bounds are 0 and no sideways
        // glide could be seen. The drag of 40 and the glide of about 37 fit into the 96 on either
        // side of the middle, so no edge cuts the steps short.
        make({96, 1024}, -128);
        const float x0 = zoom->x();
        touch(TouchPhase::Began, 384, 500);
        touch(TouchPhase::Moved, 384 + direction * 40, 500);  // speed limited to 10
        touch(TouchPhase::Ended, 384 + direction * 40, 500);
        const float afterDrag = zoom->x();
        EXPECT_NEAR(afterDrag - x0, direction * 40, 1e-3);
        EXPECT_TRUE(zoom->isGliding());
        // The pause holds the glide back without ending it: after unpause() the first step is
        // still the full 10.
        efm->pause();
        efm->onFrame();
        EXPECT_EQ(zoom->x(), afterDrag) << "no glide while paused";
        efm->unpause();
        // 10, 7.5, 5.625 ... nine steps, then the glide ends.
        std::vector<double> steps;
        float last = zoom->x();
        // Each step is 0.75 of the one before. The ninth is 10 * 0.75^8, about 1.001, and a tenth
        // would be about 0.75, so twelve frames run past the end of the glide.
        for (int i = 0; i < 12; ++i) {
            efm->onFrame();
            steps.push_back(zoom->x() - last);
            last = zoom->x();
        }
        ASSERT_GE(steps.size(), 3u);
        EXPECT_NEAR(steps[0], direction * 10, 1e-3);
        EXPECT_NEAR(steps[1], direction * 7.5, 1e-3);
        EXPECT_NEAR(steps[2], direction * 5.625, 1e-3);
        EXPECT_FALSE(zoom->isGliding());
        EXPECT_NEAR(steps[9], 0, 1e-9);
        zoom->destroy();
        zoom->removeFromParent();
    }
}

TEST_F(Camera, ADoubleTapOnTheMapZoomsKeepingThePointAndOnATowerDoesNothing) {
    make({0, 1024}, -128);
    // A tap on the tower, then one on the map: no double tap.
    tapAt(320, 320 - 128);
    // The tap on the tower left nothing waiting. Had it counted as a first tap, this one, 308
    // away, would have cancelled the wait instead of starting it.
    tapAt(330, 500);
    EXPECT_TRUE(zoom->isWaitingSecondTap());
    now += 100;
    // Taken at the second tap's place, since that is the point the zoom holds. It is (332, 633) on
    // the field, so at 1.5 the layer goes to x 332 - 498 = -166 and y 505 - 949.5 = -444.5, both
    // within the bounds, which therefore don't shift it.
    const platform::Point under = zoom->globalToLocal(platform::Point(332, 505));
    tapAt(332, 505);
    EXPECT_FALSE(zoom->isWaitingSecondTap());
    // The zoom is animated, so its final scale can be read only after the tween has run out.
    platform::TweenClock::instance().advance(1);
    EXPECT_NEAR(zoom->scaleX(), 1.5, 1e-6);
    const platform::Point after = zoom->globalToLocal(platform::Point(332, 505));
    EXPECT_NEAR(after.x, under.x, 1e-2) << "the point under the finger stays there";
    EXPECT_NEAR(after.y, under.y, 1e-2);
    // Again on the zoomed camera: back to the default zoom, within the bounds.
    tapAt(300, 500);
    tapAt(305, 505);
    platform::TweenClock::instance().advance(1);
    EXPECT_NEAR(zoom->scaleX(), 1, 1e-6);
    EXPECT_GE(zoom->y(), zoom->minY(1) - 1e-3);
    EXPECT_LE(zoom->y(), zoom->maxY() + 1e-3);
}

TEST_F(Camera, TheFirstTapWaitsItsOwnTimeAndTapsFarApartOnlyCancel) {
    make({0, 1024}, -128);
    // This tap comes at 1000, so its timer is due at 1350.
    tapAt(300, 500);
    now += 300;
    tapAt(600, 500);  // more than 20 away: cancels only
    EXPECT_FALSE(zoom->isWaitingSecondTap());
    // Starts at 1300 with a timer of its own, due at 1650. At the first poll, at 1400, only the
    // old timer has run out; at the second, at 1700, this one has too.
    tapAt(300, 500);  // a new first tap
    now += 100;       // the first tap's 350 ms have passed: its timer must not end this one
    platform::Timers::instance().poll();
    EXPECT_TRUE(zoom->isWaitingSecondTap());
    now += 300;
    platform::Timers::instance().poll();
    EXPECT_FALSE(zoom->isWaitingSecondTap()) << "its own timer ends it";
    // A camera gone while a tap waits: its timer does nothing.
    tapAt(300, 500);
    zoom->destroy();
    zoom->removeFromParent();
    // Gives up the fixture's reference before the timer falls due, so the callback must cope with
    // a layer that is no longer there.
    zoom.reset();
    now += 400;
    platform::Timers::instance().poll();
    EXPECT_EQ(platform::Timers::instance().pendingCount(), 0u);
}

TEST_F(Camera, TheDoubleTapSwitchOfThePlayerIsReadAtLevelStart) {
    // Must be set before make(), because the new camera takes the switch over while it is being
    // set up.
    GlobalProfile::getInstance().setObject(GlobalProfile::DISABLE_DOUBLE_TAP_ZOOM, true);
    make({0, 1024}, -128);
    tapAt(300, 500);
    tapAt(302, 502);
    platform::TweenClock::instance().advance(1);
    EXPECT_NEAR(zoom->scaleX(), 1, 1e-6);
    EXPECT_FALSE(zoom->isWaitingSecondTap());
}

}  // namespace
}  // namespace td::game::testing
