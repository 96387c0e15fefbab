#pragma once

#include <gtest/gtest.h>

#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/device/Device.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/LayoutData.h"

namespace platform {

// A stage stepped frame by frame like the manual frame source: queued touches are sent,
// then the tween clock moves on by 1/60 s.
class UiFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Device::instance().setPixelsPerInch(100.f);  // 0.05 in = 5 px
        stage = Stage::create(800, 600);
    }
    void TearDown() override {
        stage.reset();
        TweenClock::resetInstance();
        Timers::resetInstance();
        Device::resetInstance();
        LayoutData::reset();
    }

    void frame() {
        stage->advanceFrame(kFrame);
        TweenClock::instance().advance(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // One touch event per frame.
    void touch(TouchPhase phase, float x, float y, int id = 1) {
        stage->enqueueTouch(id, phase, x, y);
        frame();
    }
    void tap(float x, float y, int id = 1) {
        touch(TouchPhase::Began, x, y, id);
        touch(TouchPhase::Ended, x, y, id);
    }
    // A drag in equal steps, one per frame, then the release.
    void drag(float x0, float y0, float x1, float y1, int steps, int id = 1) {
        touch(TouchPhase::Began, x0, y0, id);
        for (int i = 1; i <= steps; ++i)
            touch(TouchPhase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, id);
        touch(TouchPhase::Ended, x1, y1, id);
    }

    static std::shared_ptr<Quad> box(float w, float h) { return Quad::create(w, h); }

    std::shared_ptr<Stage> stage;
};

} // namespace platform
