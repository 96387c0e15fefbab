/*
 * Steps through textures on the game clock, swapping them on a single image child. play registers
 * step at fps_, and stop removes it with the same rate and method.
 */
#include "td/game/BattleClip.h"

#include "platform/display/Image.h"
#include "td/game/GameClock.h"

namespace td::game {

BattleClip::BattleClip(Frames frames, std::uint32_t fps, bool loop)
    : frames_(std::move(frames)), fps_(fps), loop_(loop) {
    show(0);
}

void BattleClip::show(std::size_t frame) {
    shown_ = frame;
    // shown_ has already moved on, so a missing picture still takes up its step while the previous
    // one stays visible.
    if (frame >= frames_.size() || !frames_[frame]) return;
    if (!image_) {
        image_ = platform::Image::create(frames_[frame]);
        addChild(image_);
    } else {
        image_->setTexture(frames_[frame]);
    }
}

void BattleClip::play() {
    show(0);
    playing_ = true;
    GameClock::add(fps_, self<BattleClip>(), &BattleClip::step);
}

void BattleClip::stop() {
    if (!playing_) return;
    playing_ = false;
    GameClock::remove(fps_, this, &BattleClip::step);
}

void BattleClip::step() {
    auto keep = self<BattleClip>();
    // With three pictures, two steps show frames 1 and 2; the third stops or rewinds and then runs
    // the callback, so a looping clip reports each round.
    if (shown_ + 1 < frames_.size()) {
        show(shown_ + 1);
        return;
    }
    if (loop_) {
        show(0);
    } else {
        stop();
    }
    auto func = func_;
    if (func) func();
}

void BattleClip::destroy() {
    stop();
    func_ = nullptr;
    frames_.clear();
    removeChildren();
    image_.reset();
}

}  // namespace td::game
