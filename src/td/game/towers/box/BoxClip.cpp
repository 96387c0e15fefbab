/*
 * Steps a picture list on the game clock with one counter that covers both pictures and rest.
 * Values below the list's size select a picture; those from the size up to size plus pause leave
 * the last picture standing. play and stop enter and leave the clock under the same fps_, with
 * playing_ keeping the two in balance.
 */
#include "td/game/towers/box/BoxClip.h"

#include <cmath>

#include "platform/device/Random.h"
#include "platform/display/Image.h"
#include "td/game/GameClock.h"

namespace td::game::towers::box {

BoxClip::BoxClip(BattleClip::Frames frames, std::uint32_t fps, std::uint32_t pause, bool startWithPause,
                 bool randomStart)
    : frames_(std::move(frames)),
      fps_(fps),
      pause_(pause),
      startWithPause_(startWithPause),
      randomStart_(randomStart) {
    image_ = platform::Image::create(frames_.empty() ? nullptr : frames_.front());
    image_->setTouchable(false);
    addChild(image_);
    setTouchable(false);
}

void BoxClip::show() {
    if (!image_ || frames_.empty() || counter_ >= frames_.size()) return;
    if (image_->texture() != frames_[counter_]) {
        image_->setTexture(frames_[counter_]);
        image_->readjustSize();
    }
}

void BoxClip::play() {
    // Leaves the clock first, so that a repeated play does not step twice per tick.
    stop();
    const auto n = static_cast<std::uint32_t>(frames_.size());
    counter_ = 0;
    if (startWithPause_) {
        // The first rest value: no picture is set until the rest has run out.
        counter_ = n;
    } else if (randomStart_ && n > 1) {
        // A look only: the cosmetic stream, never the battle's own.
        counter_ = static_cast<std::uint32_t>(std::lround(platform::Random::cosmetic().next() * (n - 1)));
    }
    show();
    playing_ = true;
    GameClock::add(fps_, self<BoxClip>(), &BoxClip::step);
}

void BoxClip::stop() {
    if (!playing_) return;
    playing_ = false;
    GameClock::remove(fps_, this, &BoxClip::step);
}

void BoxClip::step() {
    const auto n = static_cast<std::uint32_t>(frames_.size());
    ++counter_;
    // With 5 pictures and a pause of 3, counts 0 to 4 show pictures, 5 to 7 rest, and 8 becomes 0.
    if (counter_ >= n + pause_) counter_ = 0;
    show();
}

void BoxClip::destroy() {
    stop();
    removeFromParent();
    removeChildren();
    image_.reset();
    frames_.clear();
}

}  // namespace td::game::towers::box
