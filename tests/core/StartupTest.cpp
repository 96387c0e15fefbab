/*
 * Checks how start-up turns a screen size and a device year into scale, offsets, frame rate and
 * the placing of splash and root. Launching needs an initialised application; the splash is there
 * straight after launch, while the root and the frame rate are checked after a run. The metrics
 * sit in static state shared by the tests, so some of them reset it before they compute. Later
 * tests send resize and activation events to the stage and read the same metrics and the analytics
 * events.
 */
#include <cmath>

#include "BitmapIntro.h"
#include "CoreFixture.h"
#include "ScreenMetrics.h"
#include "Startup.h"
#include "platform/app/Application.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/services/FakeAnalyticsService.h"

TEST(StartupMetrics, TheDesignBoxOnEveryKindOfScreen) {
    struct Row {
        int w, h;
        std::uint32_t type;
        double k;
        // In design units, half of what the box overhangs the screen: (768 - 1080 / 1.875) / 2 =
        // 96. It is negative where the screen is wider than the box, and the fraction is cut
        // towards zero: 1600x2000 gives -25.6, kept as -25.
        std::int32_t xOffset;
        std::uint32_t height;
        std::int32_t deltaH;
        StartupBase::Viewport viewport;
        bool menuTitle, loaderTitle;
    };
    // The numbers fit a 768 by 1024 box scaled by k and centred. At 1080x2340, 1.875 makes it 1440
    // by 1920, so x = (1080 - 1440) / 2 = -180 and y = (2340 - 1920) / 2 = 210. The screen is then
    // 2340 / 1.875 = 1248 units high and deltaH = (1024 - 1248) / 2 = -112.
    const Row rows[] = {
        {1080,
         1920,
         StartupBase::SCREEN_NORMAL,
         1.875,
         96,
         1024,
         0,
         {-180, 0, 1440, 1920},
         true,
         true},  // 16:9
        {1080, 2340, StartupBase::SCREEN_TALL, 1.875, 96, 1248, -112, {-180, 210, 1440, 1920}, true, true},
        {1080, 2520, StartupBase::SCREEN_TALL, 1.875, 96, 1344, -160, {-180, 300, 1440, 1920}, false, true},
        {1536, 2048, StartupBase::SCREEN_NORMAL, 2, 0, 1024, 0, {0, 0, 1536, 2048}, true, true},  // 4:3
        {1600, 2000, StartupBase::SCREEN_WIDE, 1.953125, -25, 1024, 0, {50, 0, 1500, 2000}, true, true},
        {576, 768, StartupBase::SCREEN_NORMAL, 0.75, 0, 1024, 0, {0, 0, 576, 768}, true, true},
        {1000, 1000, StartupBase::SCREEN_WIDE, 0.9765625, -128, 1024, 0, {125, 0, 750, 1000}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << "x" << row.h);
        // The metrics are static: without this a row could pass on values left by the one before.
        // The reset after the loop does the same for later tests.
        StartupBase::resetMetrics();
        StartupBase::computeMetrics(row.w, row.h);
        EXPECT_EQ(StartupBase::screenType, row.type);
        EXPECT_DOUBLE_EQ(StartupBase::k, row.k);
        EXPECT_EQ(ScreenMetrics::current().xOffset, row.xOffset);
        EXPECT_EQ(ScreenMetrics::current().screenHeight, row.height);
        EXPECT_EQ(ScreenMetrics::current().deltaH, row.deltaH);
        EXPECT_DOUBLE_EQ(StartupBase::viewport.x, row.viewport.x);
        EXPECT_DOUBLE_EQ(StartupBase::viewport.y, row.viewport.y);
        EXPECT_DOUBLE_EQ(StartupBase::viewport.width, row.viewport.width);
        EXPECT_DOUBLE_EQ(StartupBase::viewport.height, row.viewport.height);
        EXPECT_EQ(StartupBase::menuTitleVisible, row.menuTitle);
        EXPECT_EQ(StartupBase::loaderTitleVisible, row.loaderTitle);
    }
    StartupBase::resetMetrics();
}

namespace {

class StartupTest : public CoreFixture {
protected:
    // Builds a windowless application of the given size. A failed init is recorded as a test
    // failure, yet the application is still returned, so the caller goes on with it.
    std::unique_ptr<platform::Application> makeApp(int w, int h, int yearClass = 2015) {
        platform::Options options;
        options.headless = true;
        options.screenWidth = w;
        options.screenHeight = h;
        options.yearClass = yearClass;
        // A single frame, so that the run() calls in the tests return.
        options.frames = 1;
        auto app = std::make_unique<platform::Application>(options);
        std::string error;
        EXPECT_TRUE(app->init(&error)) << error;
        return app;
    }
};

// A start-up whose scene graph has a root, as it will with the preloader.
class StartupWithRoot : public Startup {
public:
    using Startup::Startup;
    // An empty sprite is enough: the tests look at where the root is placed, not at what it shows.
    std::shared_ptr<platform::DisplayObject> createRoot() override { return platform::Sprite::create(); }
};

}  // namespace

TEST_F(StartupTest, TheYearClassSetsTheFrameRates) {
    struct Row {
        int year;
        std::uint32_t fps, realFps;
        bool device2014;
    };
    // The years straddle two limits: from 2012 to 2013 the rate goes from 30 to 60, and from 2013
    // to 2014 the device flag turns on while the rate stays.
    for (const Row& row : {Row{2010, 30, 30, false}, Row{2012, 30, 30, false}, Row{2013, 60, 60, false},
                           Row{2014, 60, 60, true}, Row{2015, 60, 60, true}}) {
        SCOPED_TRACE(row.year);
        StartupBase::resetMetrics();
        auto app = makeApp(1080, 1920, row.year);
        auto startup = Startup::launch(*app);
        EXPECT_EQ(StartupBase::fps, row.fps);
        EXPECT_EQ(ScreenMetrics::current().realFps, row.realFps);
        EXPECT_EQ(ScreenMetrics::current().device2014, row.device2014);
        EXPECT_EQ(app->run(), 0);
        EXPECT_EQ(app->frameRate(), static_cast<int>(row.fps))
            << "the frame rate is set when the scene graph starts";
    }
}

TEST_F(StartupTest, TheSplashCoversTheDesignBox) {
    struct Row {
        int w, h;
        int slices;
        double scale, x, y;
    };
    // The splash need not share the root's placing. At 1080x2520 its scale is 2520 / 1280 =
    // 1.96875, so x = (1080 - 1512) / 2 = -216 and y = 128 * 1.96875 = 252, where the design box
    // has -180 and 300.
    const Row rows[] = {
        {1080, 2340, 3, 1.875, -180, 210},
        {1080, 2520, 3, 2520.0 / 1280, (1080 - 768 * 2520.0 / 1280) / 2, 128 * 2520.0 / 1280},
        {1600, 2000, 1, 1.953125 * 818 / 768, 0, 0},
        {1536, 2048, 1, 2, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << "x" << row.h);
        auto app = makeApp(row.w, row.h);
        auto startup = Startup::launch(*app);
        auto splash = startup->getSplash();
        ASSERT_TRUE(splash);
        EXPECT_EQ(splash->sliceCount(), row.slices);
        // A tolerance is needed because a factor such as 818 / 768 has no exact binary value.
        EXPECT_NEAR(splash->scaleX(), row.scale, 1e-5);
        EXPECT_NEAR(splash->x(), row.x, 1e-3);
        EXPECT_NEAR(splash->y(), row.y, 1e-3);
        EXPECT_EQ(splash->parent(), &app->stage());
        EXPECT_EQ(app->run(), 0);
        EXPECT_TRUE(startup->getSplash()) << "without a root the splash stays";
    }
}

TEST_F(StartupTest, TheRootIsPlacedByTheDesignBoxAndReplacesTheSplash) {
    auto app = makeApp(1080, 2340);
    StartupWithRoot startup(*app);
    startup.start();
    EXPECT_EQ(app->run(), 0);
    auto root = startup.getRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), &app->stage());
    EXPECT_FLOAT_EQ(root->scaleX(), 1.875f);
    EXPECT_FLOAT_EQ(root->x(), -180);
    EXPECT_FLOAT_EQ(root->y(), 210);
    EXPECT_FALSE(startup.getSplash());
    // One child left means that the splash went from the stage too, not just from the start-up's
    // own pointer.
    EXPECT_EQ(app->stage().numChildren(), 1);
}

TEST_F(StartupTest, AResizedWindowComputesTheMetricsAgainAndPlacesTheRootByThem) {
    auto app = makeApp(576, 768);
    StartupWithRoot startup(*app);
    startup.start();
    EXPECT_EQ(app->run(), 0);
    auto root = startup.getRoot();
    ASSERT_TRUE(root);
    EXPECT_FLOAT_EQ(root->scaleX(), 0.75f);

    // No further run() follows: the metrics and the root must be up to date when this call
    // returns. The scale goes from 0.75 to 1.875 and x from 0 to -180.
    app->stage().setStageSize(1080, 1920);  // what a resized window sends
    EXPECT_DOUBLE_EQ(StartupBase::k, 1.875);
    EXPECT_EQ(ScreenMetrics::current().xOffset, 96);
    EXPECT_EQ(ScreenMetrics::current().screenHeight, 1024u);
    EXPECT_FLOAT_EQ(root->scaleX(), 1.875f);
    EXPECT_FLOAT_EQ(root->scaleY(), 1.875f);
    EXPECT_FLOAT_EQ(root->x(), -180);
    EXPECT_FLOAT_EQ(root->y(), 0);

    // The root has handed the stage to the next screen: that one follows the next resize.
    auto next = platform::Sprite::create();
    // Added before the root leaves, so the stage has a screen at every moment. The next resize
    // must then place this sprite, though the start-up never created it.
    app->stage().addChild(next);
    root->removeFromParent();
    app->stage().setStageSize(1080, 2340);
    EXPECT_EQ(StartupBase::screenType, StartupBase::SCREEN_TALL);
    EXPECT_FLOAT_EQ(next->scaleX(), 1.875f);
    EXPECT_FLOAT_EQ(next->x(), -180);
    EXPECT_FLOAT_EQ(next->y(), 210);
}

TEST_F(StartupTest, DeactivationSlowsTheFramesAndStopsTheSceneAndActivationLogsTheLastScreen) {
    auto app = makeApp(1080, 1920, 2012);
    auto startup = Startup::launch(*app);
    // The order matters: launching first would otherwise replace the fakes, and the Analytics
    // instance is reset afterwards so that the one used below is made with the fakes in place.
    fakes = platform::Services::installFakes();  // start-up installed the desktop services
    Analytics::resetInstance();
    Analytics::getInstance().trackScreen("map");
    // Drops whatever trackScreen logged itself, so the one screen_view expected below can come
    // only from the activation.
    fakes.analytics->events.clear();

    app->stage().dispatchEventWith(platform::Event::DEACTIVATE);
    EXPECT_EQ(app->frameRate(), 1);
    EXPECT_TRUE(app->isSceneStopped());
    app->stage().dispatchEventWith(platform::Event::ACTIVATE);
    // Back to the rate of year class 2012, which is 30, not to a fixed 60.
    EXPECT_EQ(app->frameRate(), 30);
    EXPECT_FALSE(app->isSceneStopped());
    ASSERT_EQ(fakes.analytics->names(), std::vector<std::string>{"screen_view"});
    EXPECT_EQ(std::get<std::string>(fakes.analytics->events[0].params[0].second), "map");
}

TEST_F(StartupTest, TheOptionsPointStorageAndAnalyticsAtTheirFiles) {
    platform::Options options;
    options.headless = true;
    // Both paths lie in the test world's folder, which goes away with the world. The application
    // is built by hand here because makeApp takes no paths.
    options.storageDir = (world.folder() / "chosen").string();
    options.analyticsLog = (world.folder() / "events.jsonl").string();
    platform::Application app(options);
    ASSERT_TRUE(app.init());
    auto startup = Startup::launch(app);
    EXPECT_EQ(platform::Storage::instance().folder(), world.folder() / "chosen");
    EXPECT_TRUE(platform::Services::analytics()->isAvailable());
    EXPECT_FALSE(Constants::ONE_SIGNAL_KEY.empty()) << "the deployment settings are read at start";
}
