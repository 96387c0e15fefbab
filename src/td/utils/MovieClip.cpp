/*
 * Steps an image through animation frames on the game clock. play registers animate, which shows
 * one frame a call, then holds the last one for the extra time before it loops or stops. counter_
 * picks the frame and idleCounter_ measures the cycle; a callback in func_ runs on the call after
 * the last frame.
 */
#include "td/utils/MovieClip.h"

#include <cmath>

#include "Main.h"
#include "platform/device/Random.h"
#include "platform/display/Image.h"
#include "td/utils/EnterFrameManager.h"

namespace td::utils {

MovieClip::MovieClip(std::shared_ptr<const Frames> animation, std::uint32_t fps, bool loop, bool random,
                     std::uint32_t time, bool skipFirst)
    : animation_(animation && !animation->empty() ? std::move(animation) : std::make_shared<const Frames>(1)),
      fps_(fps),
      time_(time + static_cast<std::uint32_t>(animation_->size())),
      loop_(loop),
      random_(random),
      skipFirst_(skipFirst) {
    image_ = platform::Image::create(animation_->front());
    addChild(image_);
}

MovieClip::~MovieClip() = default;

void MovieClip::show(std::size_t frame) {
    shown_ = frame;
    if (!image_) return;
    image_->setTexture((*animation_)[frame]);
    image_->readjustSize();
}

void MovieClip::init() {
    const auto n = static_cast<std::uint32_t>(animation_->size());
    counter_ = 0;
    // With 5 frames a draw of 0.5 gives floor(0.5 * 4) = 2 as the start.
    if (random_ && n > 1)
        counter_ = static_cast<std::uint32_t>(std::floor(platform::Random::cosmetic().next() * (n - 1)));
    idleCounter_ = counter_;
    show(counter_);
    ended_ = false;
}

void MovieClip::play() {
    init();
    // Starting the cycle count past the frames makes the wait come first: 10 frames and a time of
    // 30 give 30 calls without a step.
    if (skipFirst_) idleCounter_ = static_cast<std::uint32_t>(animation_->size());
    auto main = Main::getInstance();
    std::shared_ptr<EnterFrameManager> clock = main ? main->getEfm() : nullptr;
    if (!clock) return;
    if (auto old = clock_.lock(); old && old != clock) old->removeFunction(fps_, this, &MovieClip::animate);
    clock_ = clock;
    clock->addFunction(fps_, self<MovieClip>(), &MovieClip::animate);
}

void MovieClip::stop() {
    if (auto clock = clock_.lock()) clock->removeFunction(fps_, this, &MovieClip::animate);
    clock_.reset();
    ended_ = true;
}

void MovieClip::changeFps(std::uint32_t newFps) {
    if (newFps == fps_) return;
    stop();
    fps_ = newFps;
    play();
}

void MovieClip::animate() {
    auto keep = self<MovieClip>();  // the callback may release the clip
    const auto n = static_cast<std::uint32_t>(animation_->size());
    if (counter_ == n) {
        if (func_) {
            // Copied, since the callback may clear or replace func_ while it runs.
            auto f = func_;
            f();
            if (ended_) return;  // the callback stopped the clip
        }
        counter_ = 0;
    }
    // With 5 frames, a start at frame 0 and a time of 3, time_ is 8: five calls show frames, three
    // hold the last, and the ninth loops or stops.
    if (idleCounter_ == time_) {
        if (!loop_) {
            stop();
            return;
        }
        counter_ = 0;
        idleCounter_ = 0;
    }
    if (idleCounter_ < n) {
        show(counter_);
        ++counter_;
    }
    ++idleCounter_;
}

void MovieClip::destroy() {
    stop();
    if (image_) removeChild(image_.get());
    image_.reset();
    // One frame is kept so that a later init still finds a frame 0.
    animation_ = std::make_shared<const Frames>(1);
    func_ = nullptr;
}

}  // namespace td::utils
