/*
 * Tests the main loop at two levels. ManualFrameSource steps a stage by hand, which shows what one
 * frame carries: enter-frame events, tween time, queued touches, timers and, given a renderer,
 * drawing. Application is then run headless from parsed options, ending after a set number of
 * frames or on a quit event, or is handed single SDL events without running. The tween clock, the
 * timers and the device are singletons shared by both, so the fixture resets them before and after
 * each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/app/Application.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"

using namespace platform;

namespace {

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        TweenClock::resetInstance();
        Timers::resetInstance();
        Device::resetInstance();
    }
    void TearDown() override {
        TweenClock::resetInstance();
        Timers::resetInstance();
        Device::resetInstance();
    }
};

TEST_F(LoopTest, ManualFramesAdvanceTheTweenClockByOneFrameEach) {
    auto stage = Stage::create(100, 100);
    ManualFrameSource frames(stage, 30);
    int enterFrames = 0;
    double passed = 0;
    stage->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        ++enterFrames;
        // The event carries the seconds passed since the last frame as a double; any other type
        // would make the cast throw.
        passed += std::any_cast<double>(e.data());
    });
    int calledAtFrame = -1;
    TweenClock::instance().delayedCall(0.1, [&] { calledAtFrame = enterFrames; });
    frames.step(2);
    EXPECT_EQ(calledAtFrame, -1);
    frames.step();  // 3 frames of 1/30 s make 0.1 s
    // The call sees the third enter-frame event already counted, so within a frame that event goes
    // out before the tween clock moves on.
    EXPECT_EQ(calledAtFrame, 3);
    // One second at 30 frames a second is 30 more steps: 33 in all, or 1.1 s.
    frames.advanceSeconds(1.0);
    EXPECT_EQ(frames.frameCount(), 33);
    EXPECT_EQ(enterFrames, 33);
    EXPECT_NEAR(passed, 1.1, 1e-9);
    EXPECT_NEAR(TweenClock::instance().elapsed(), 1.1, 1e-9);
}

TEST_F(LoopTest, TouchesQueuedBetweenFramesArriveWithTheNextFrame) {
    auto stage = Stage::create(100, 100);
    auto button = Quad::create(50, 50);
    stage->addChild(button);
    ManualFrameSource frames(stage);
    int touches = 0;
    button->addEventListener("touch", [&](Event&) { ++touches; });
    // Queuing only stores the touch; the button at the stage's corner hears of it in the next
    // step.
    stage->enqueueTouch(1, TouchPhase::Began, 10, 10);
    EXPECT_EQ(touches, 0);
    frames.step();
    EXPECT_EQ(touches, 1);
}

TEST_F(LoopTest, TimerPolledByTheLoopDoesNothingOnceItsOwnerHasGone) {
    std::int64_t now = 0;
    // Timers go by the device's clock in milliseconds, not by the number of frames, so the test
    // moves that clock itself. The lambda refers to a local variable, and TearDown drops it.
    Device::instance().setMonotonicClock([&] { return now; });
    auto stage = Stage::create(10, 10);
    ManualFrameSource frames(stage);
    auto owner = std::make_shared<int>(0);
    int fired = 0, firedForGone = 0;
    Timers::instance().start(100, [&] { ++fired; });
    Timers::instance().start(
        100, [&] { ++firedForGone; }, owner);
    owner.reset();
    now = 99;
    frames.step();
    EXPECT_EQ(fired, 0);
    // Exactly the due time is enough: 0 + 100 fires at 100, not one later.
    now = 100;
    frames.step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedForGone, 0);
}

TEST_F(LoopTest, ManualFramesDrawWhenGivenARenderer) {
    auto renderer = Renderer::createHeadless(8, 8);
    auto stage = Stage::create(8, 8);
    stage->addChild(Quad::create(4, 4, 0x00FF00));
    // The frame source gets a plain pointer, so the renderer has to outlive it; declared first, it
    // is destroyed last.
    ManualFrameSource frames(stage, 60, renderer.get());
    frames.step();
    // The quad's colour has no alpha byte; it is drawn opaque, so the pixel reads back with 0xFF
    // on top.
    EXPECT_EQ(renderer->readPixels().pixel(1, 1), 0xFF00FF00u);
}

// Parses `--headless` plus the extra arguments, so the tests get their options the way a command
// line gives them.
Options headless(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = Options::parse(args);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
    // functions.
    EXPECT_TRUE(r.ok()) << r.error;
    return r.options;
}

TEST_F(LoopTest, HeadlessLoopRuns120FramesThenEnds) {
    Application app(headless({"--frames", "120", "--screen", "320x480"}));
    std::string error;
    ASSERT_TRUE(app.init(&error)) << error;
    EXPECT_EQ(Application::current(), &app);
    EXPECT_EQ(app.stage().stageWidth(), 320);
    EXPECT_EQ(app.stage().stageHeight(), 480);
    EXPECT_EQ(Device::instance().screenWidth(), 320);
    int factoryCalls = 0, enterFrames = 0;
    std::shared_ptr<Sprite> root;
    // The factory is called once, by run(), and what it returns is on the stage from the first
    // frame: the root counts all 120 enter-frame events.
    app.setRootFactory([&](Application& a) {
        ++factoryCalls;
        EXPECT_EQ(&a, &app);
        root = Sprite::create();
        root->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++enterFrames; });
        return root;
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(root->stage(), &app.stage());
    EXPECT_EQ(app.frameCount(), 120);
    EXPECT_EQ(enterFrames, 120);
    // 120 frames of 1/60 s.
    EXPECT_NEAR(TweenClock::instance().elapsed(), 2.0, 1e-9);
}

// Headless, each frame is 1/fps of game time however long it takes, and the timers' clock
// reads the same sum of steps; a change of frame rate takes effect at the next frame.
TEST_F(LoopTest, HeadlessFramesStepTheirGameTimeWhateverTheyCost) {
    Application app(headless({"--frames", "90", "--screen", "8x8"}));
    ASSERT_TRUE(app.init());
    EXPECT_FALSE(app.isPaced());
    // Game time is zero until frames run, so the timer and the delayed call started below both
    // count from the first frame.
    EXPECT_EQ(Device::instance().monotonicMs(), 0);
    int frame = 0, timerAt = -1, callAt = -1;
    Timers::instance().start(1000, [&] { timerAt = frame; });
    TweenClock::instance().delayedCall(1.0, [&] { callAt = frame; });
    app.setRootFactory([&](Application& a) {
        auto root = Quad::create(8, 8, 0x00FF00);
        root->addEventListener(Event::ENTER_FRAME, [&](Event&) {
            ++frame;
            if (frame == 10) SDL_Delay(100);  // a slow frame is one frame all the same
            // Set during frame 30, which keeps its 1/60 s; frame 31 is the first of 1/30 s.
            if (frame == 30) a.setFrameRate(30);
        });
        return root;
    });
    EXPECT_EQ(app.run(), 0);
    // 30 frames of 1/60 s, then 1/30 s each: one second is reached at frame 45.
    EXPECT_EQ(timerAt, 45);
    EXPECT_EQ(callAt, 45);
    // 30 frames of 1/60 s and 60 of 1/30 s: 0.5 + 2.0.
    EXPECT_NEAR(app.gameSeconds(), 2.5, 1e-9);
    EXPECT_NEAR(TweenClock::instance().elapsed(), 2.5, 1e-9);
    EXPECT_EQ(Device::instance().monotonicMs(), 2500);
    // The frames were batched but not drawn; reading the screen draws it, from the atlases.
    EXPECT_FALSE(app.renderer().screenDrawn());
    EXPECT_FALSE(app.renderer().paging());
    EXPECT_EQ(app.renderer().readPixels().pixel(4, 4), 0xFF00FF00u);
}

TEST_F(LoopTest, RealtimeKeepsAHeadlessRunToTheWallClock) {
    Application app(headless({"--realtime"}));
    ASSERT_TRUE(app.init());
    EXPECT_TRUE(app.isPaced());
    // Unlike the unpaced run above, this one has its screen drawn.
    EXPECT_TRUE(app.renderer().screenDrawn());
    std::int64_t ms = 0;
    Device::instance().setMonotonicClock([&] { return ms; });  // nothing of the loop's own
    ms = 1234;
    EXPECT_EQ(Device::instance().monotonicMs(), 1234);
}

TEST_F(LoopTest, OptionsReachTheDeviceAndTheRandomStreams) {
    double first = 0;
    // Each pass builds a new Application with the same seed. If init did not seed the gameplay
    // stream again, the second pass would go on from where the first stopped and draw another
    // number.
    for (int run = 0; run < 2; ++run) {
        Application app(headless({"--seed", "7", "--year-class", "2012", "--lang", "de"}));
        ASSERT_TRUE(app.init());
        EXPECT_EQ(Device::instance().yearClass(), 2012);
        EXPECT_EQ(Device::instance().language(), "de");
        double n = Random::gameplay().next();
        if (run == 0)
            first = n;
        else
            EXPECT_EQ(n, first);  // the same seed, the same numbers
        EXPECT_EQ(app.options().seed, 7u);
    }
}

// The app is active only while it has the focus and is not minimised, and the events go out only
// when that combined state changes. Here the focus loss deactivates, minimising adds nothing,
// regaining the focus is not enough, restoring activates, and the last focus event changes
// nothing. Five window events therefore give two log entries.
TEST_F(LoopTest, FocusAndMinimisingSendDeactivateAndActivateOnce) {
    Application app(headless());
    ASSERT_TRUE(app.init());
    std::vector<std::string> log;
    for (auto type : {Event::ACTIVATE, Event::DEACTIVATE})
        app.stage().addEventListener(type, [&log](Event& e) { log.push_back(e.type()); });
    auto window = [&](SDL_WindowEventID id) {
        // Zeroed first, so the fields not set here have known values.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        app.handleEvent(e);
    };
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(app.isActive());
    window(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
    EXPECT_FALSE(app.isActive());
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(app.isActive());
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(LoopTest, DeactivationEndsTouchesInProgress) {
    Application app(headless());
    ASSERT_TRUE(app.init());
    auto button = Quad::create(50, 50);
    app.stage().addChild(button);
    std::vector<TouchPhase> phases;
    button->addEventListener("touch", [&](Event& e) {
        // The touch is looked up for this button and may be absent, hence the check before its
        // phase is read.
        if (auto* t = static_cast<TouchEvent&>(e).getTouch(button.get())) phases.push_back(t->phase());
    });
    app.stage().enqueueTouch(1, TouchPhase::Began, 10, 10);
    // Delivers Began now, so that there is a touch in progress for the focus loss to end.
    app.stage().processTouches();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Ended reaches the button from within this call; no frame runs in this test.
    app.handleEvent(e);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_TRUE(app.stage().currentTouches().empty());
}

TEST_F(LoopTest, LostRenderTargetsEmptyTheRenderersPages) {
    // The unpaced run above reports no paging, so this test asks for `--realtime` to have pages to
    // lose.
    Application app(headless({"--realtime", "--screen", "32x32"}));
    ASSERT_TRUE(app.init());
    auto atlas = Texture::fromBitmap(Bitmap(16, 16, 0xFF0000FF));
    app.stage().addChild(Image::create(Texture::region(atlas, {0, 0, 8, 8})));
    Renderer& renderer = app.renderer();
    renderer.renderTree(app.stage());
    EXPECT_EQ(renderer.pageCount(), 1);
    for (auto type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event e{};
        e.type = type;
        app.handleEvent(e);
        // What the pages held is lost with the render targets, so they are thrown away and built
        // again by the next renderTree.
        EXPECT_EQ(renderer.pageCount(), 0);
        // Wipes the earlier picture, so the pixel read below can only come from the new drawing.
        renderer.clear(0);
        renderer.renderTree(app.stage());
        EXPECT_EQ(renderer.pageCount(), 1);
        EXPECT_EQ(renderer.readPixels().pixel(4, 4), 0xFF0000FFu);
    }
}

TEST_F(LoopTest, QuitEventEndsTheLoopAndKeysReachTheStage) {
    Application app(headless());
    ASSERT_TRUE(app.init());
    int backKeys = 0;
    app.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        if (static_cast<KeyboardEvent&>(e).isBackKey()) ++backKeys;
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    // Pushed after init and before run, both events wait in SDL's queue and are read in the same
    // frame. No frame limit is given here; the quit event ends the run, and the frame that reads
    // it still counts.
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frameCount(), 1);
    EXPECT_EQ(backKeys, 1);
}

TEST_F(LoopTest, FrameRateIsAtLeastOne) {
    Application app(headless());
    app.setFrameRate(30);
    EXPECT_EQ(app.frameRate(), 30);
    // A frame lasts 1/fps, which has no value for 0, so the rate is raised to 1.
    app.setFrameRate(0);
    EXPECT_EQ(app.frameRate(), 1);
}

}  // namespace
