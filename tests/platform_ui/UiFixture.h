#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/device/Device.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/LayoutData.h"

namespace platform {

// A stage stepped frame by frame by the manual frame source: each step sends the queued
// touches and moves the tween clock on by 1/60 s.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Device::instance().setPixelsPerInch(100.f);  // 0.05 in = 5 px
        stage = Stage::create(800, 600);
        source = std::make_unique<ManualFrameSource>(stage, 60);
    }
    void TearDown() override {
        source.reset();
        stage.reset();
        TweenClock::resetInstance();
        Timers::resetInstance();
        Device::resetInstance();
        LayoutData::reset();
    }

    void frame() { source->step(); }
    void frames(int n) { source->step(n); }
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
    std::unique_ptr<ManualFrameSource> source;
};

}  // namespace platform
