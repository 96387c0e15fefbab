#include "StartupBase.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Analytics.h"
#include "BitmapIntro.h"
#include "Constants.h"
#include "Main.h"
#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"

StartupBase::StartupBase(platform::Application& app) : app_(app) {}

StartupBase::~StartupBase() {
    if (!started_) return;
    auto& stage = app_.stage();
    stage.removeEventListener(platform::Event::ACTIVATE, activateListener_);
    stage.removeEventListener(platform::Event::DEACTIVATE, deactivateListener_);
    stage.removeEventListener(platform::Event::RESIZE, resizeListener_);
    app_.setRootFactory({});
}

void StartupBase::resetMetrics() {
    os = "android";
    hd = false;
    scale = 1;
    fps = 60;
    viewport = Viewport{};
    k = 1;
    screenType = SCREEN_NORMAL;
    menuTitleVisible = true;
    loaderTitleVisible = true;
    Main::SCREEN_X_OFFSET = 0;
    Main::SCREEN_HEIGHT = 1024;
    Main::DELTA_H = 0;
    Main::CUTOUT = 0;
    Main::REAL_FPS = 60;
    Main::DEVICE_2014 = false;
}

void StartupBase::computeMetrics(int width, int height) {
    const double w = width, h = height;
    const double ratio = h / w;
    if (ratio > 16.0 / 9.0) {
        screenType = SCREEN_TALL;
    } else if (ratio < 4.0 / 3.0) {
        screenType = SCREEN_WIDE;
    } else {
        screenType = SCREEN_NORMAL;
    }
    menuTitleVisible = w / h > 1 / 2.33;
    loaderTitleVisible = w / h <= 1 / 1.05;

    double boxHeight = screenType == SCREEN_TALL ? 16.0 / 9.0 * w : h;
    double boxWidth = boxHeight / 4 * 3;
    double xOffset = std::trunc((boxWidth - w) / 2);
    double yOffset = std::trunc((boxHeight - h) / 2);
    k = boxWidth / 768;
    Main::SCREEN_X_OFFSET = static_cast<std::int32_t>(std::trunc(xOffset / k));
    viewport = Viewport{-xOffset, -yOffset, boxWidth, boxHeight};
    Main::SCREEN_HEIGHT = static_cast<std::uint32_t>(h / k);
    Main::DELTA_H = (1024 - static_cast<std::int32_t>(Main::SCREEN_HEIGHT)) / 2;
}

void StartupBase::start() {
    if (started_) return;
    started_ = true;
    const platform::Options& options = app_.options();

    // 1. The stage, and the platform services the options point at.
    auto& stage = app_.stage();
    stage.setColor(0x000000);
    if (!options.storageDir.empty()) platform::Storage::configure(options.storageDir);
    platform::Services::useDesktop(options.analyticsLog);
    std::string error;
    if (!Constants::loadDeployment(&error)) std::fprintf(stderr, "quorvane: %s\n", error.c_str());

    // 2. Device information.
    try {
        detectDevicePerformance();
        screenHeight_ = platform::Device::instance().screenHeight();
        screenWidth_ = platform::Device::instance().screenWidth();
    } catch (...) {
        onApplicationError();
    }

    // 3. Asset folder and resolution.
    std::string osText = platform::Device::instance().osText();
    os =
        osText.find("Win") != std::string::npos || osText.find("Mac") != std::string::npos ? "pc" : "android";
    detectHdMode();
    scale = hd ? 2 : 1;

    // 4. Without device metrics, the stage's size.
    if (screenHeight_ <= 0 || screenWidth_ <= 0) {
        screenWidth_ = stage.stageWidth();
        screenHeight_ = stage.stageHeight();
    }

    // 5 and 7. Screen type, title flags and the design box.
    computeMetrics(screenWidth_, screenHeight_);

    // 8. The splash, over the whole width when the screen has room at the sides.
    double splashScale = k;
    BitmapIntro::Rectangle splashRect{viewport.x, viewport.y, viewport.width, viewport.height};
    if (Main::SCREEN_X_OFFSET < 0) {
        splashScale = k * (768 + 2 * std::abs(Main::SCREEN_X_OFFSET)) / 768;
        splashRect.x = 0;
    }
    splash_ = std::make_shared<BitmapIntro>(splashRect, splashScale, screenType == SCREEN_TALL, hd,
                                            screenWidth_, screenHeight_);
    stage.addChild(splash_);

    // 9. The display cutout.
    int inset = platform::Device::instance().cutoutInset();
    if (inset > 0) Main::CUTOUT = static_cast<std::uint32_t>(inset / k);

    // 10 and 11. The scene graph's root, the frame rate, and activation.
    app_.setRootFactory([this](platform::Application&) { return makeRoot(); });
    activateListener_ =
        stage.addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) { activate(); });
    deactivateListener_ =
        stage.addEventListener(platform::Event::DEACTIVATE, [this](platform::Event&) { deactivate(); });
    resizeListener_ = stage.addEventListener(platform::Event::RESIZE, [this](platform::Event&) { resize(); });
}

void StartupBase::place(platform::DisplayObject& root) {
    root.setScale(static_cast<float>(k));
    root.setPosition(static_cast<float>(viewport.x), static_cast<float>(viewport.y));
}

void StartupBase::resize() {
    auto& stage = app_.stage();
    if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0) return;
    screenWidth_ = stage.stageWidth();
    screenHeight_ = stage.stageHeight();
    computeMetrics(screenWidth_, screenHeight_);
    // The root may have handed the stage to the next screen by now: each of them is placed.
    for (const auto& child : std::vector(stage.children()))
        if (child && child != splash_) place(*child);
}

std::shared_ptr<platform::DisplayObject> StartupBase::makeRoot() {
    app_.setFrameRate(static_cast<int>(fps));
    root_ = createRoot();
    if (!root_) return nullptr;
    place(*root_);
    if (splash_) {
        app_.stage().removeChild(splash_.get());
        splash_->dispose();
        splash_.reset();
    }
    return root_;
}

void StartupBase::deactivate() {
    pauseSound();
    app_.setFrameRate(1);
    app_.setSceneStopped(true);
}

void StartupBase::activate() {
    Analytics::getInstance().trackLastScreen();
    resumeSound();
    app_.setSceneStopped(false);
    app_.setFrameRate(static_cast<int>(fps));
}
