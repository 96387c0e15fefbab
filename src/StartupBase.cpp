#include "StartupBase.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Analytics.h"
#include "BitmapIntro.h"
#include "Constants.h"
#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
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
    ScreenMetrics::current_ = ScreenMetrics{};
}

void StartupBase::computeMetrics(int width, int height) {
    ScreenMetrics::current_.fitScreen(width, height);
}

void StartupBase::start() {
    if (started_) return;
    started_ = true;
    const platform::Options& options = app_.options();

    // 1. The stage, and the platform services the options point at.
    auto& stage = app_.stage();
    stage.setColor(0x000000);
    // Once: a storage made twice over the same folder would clean it and report it twice.
    if (!options.storageDir.empty() && !platform::Storage::isConfiguredFor(options.storageDir))
        platform::Storage::configure(options.storageDir);
    platform::Services::useDesktop(options.analyticsLog);
    std::string error;
    if (!Constants::loadDeployment(&error)) platform::log::warn("startup", error);

    // 2. Device information.
    metrics_ = ScreenMetrics::current();
    try {
        detectDevicePerformance();
        screenHeight_ = platform::Device::instance().screenHeight();
        screenWidth_ = platform::Device::instance().screenWidth();
    } catch (const std::exception& e) {
        platform::log::warn("startup", std::string("cannot read the device information: ") + e.what());
        onApplicationError();
    } catch (...) {
        platform::log::warn("startup", "cannot read the device information: an unknown error");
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

    // 5 and 7. Screen type, title flags and the design box; 9. the display cutout. The
    // metrics are complete here and published once.
    metrics_.fitScreen(screenWidth_, screenHeight_);
    int inset = platform::Device::instance().cutoutInset();
    if (inset > 0) metrics_.cutout = static_cast<std::uint32_t>(inset / metrics_.k);
    ScreenMetrics::current_ = metrics_;

    // 8. The splash, over the whole width when the screen has room at the sides.
    const ScreenMetrics& m = ScreenMetrics::current();
    double splashScale = m.k;
    BitmapIntro::Rectangle splashRect{m.viewport.x, m.viewport.y, m.viewport.width, m.viewport.height};
    if (m.xOffset < 0) {
        splashScale =
            m.k * (ScreenMetrics::DESIGN_WIDTH + 2 * std::abs(m.xOffset)) / ScreenMetrics::DESIGN_WIDTH;
        splashRect.x = 0;
    }
    splash_ = std::make_shared<BitmapIntro>(splashRect, splashScale, m.screenType == SCREEN_TALL, hd,
                                            screenWidth_, screenHeight_);
    stage.addChild(splash_);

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
