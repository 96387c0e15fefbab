/*
 * Plays one copy through the current backend, holding at most one channel at a time. start opens a
 * channel and ties its completion to onEnd, which frees the copy or starts a looping one again.
 * Copies must be owned by a shared_ptr, or completion notices find no owner and the copy stays
 * busy.
 */
#include "td/sound/SoundRepr.h"

#include <cmath>

#include "td/sound/SoundItem.h"

namespace td::sound {

SoundRepr::SoundRepr(std::shared_ptr<platform::Sound> sound, bool loop, std::uint32_t loopOffset)
    : sound_(std::move(sound)), loop_(loop), loopOffset_(loopOffset) {}

void SoundRepr::start(double fromMs, int repeats) {
    busy_ = true;
    channel_ = SoundBackend::current().play(sound_, fromMs, repeats, volume_);
    if (!channel_) {
        busy_ = false;
        return;
    }
    std::weak_ptr<SoundRepr> weak = weak_from_this();
    std::weak_ptr<SoundBackend::Channel> which = channel_;
    channel_->setOnComplete([weak, which] {
        auto self = weak.lock();
        // A notice of a channel this copy has let go of changes nothing.
        if (self && self->channel_ && self->channel_ == which.lock()) self->onEnd();
    });
}

void SoundRepr::play() {
    if (loop_)
        start(loopOffset_, LOOP_REPEATS);
    else
        start(0, 0);
}

void SoundRepr::onEnd() {
    clear();
    if (loop_) start(loopOffset_, LOOP_REPEATS);
}

void SoundRepr::clear() {
    if (channel_) {
        // Emptied before the stop, so a completion notice raised inside it finds no match and
        // cannot restart a loop.
        auto channel = std::move(channel_);
        channel_.reset();
        channel->stop();
    }
    busy_ = false;
}

void SoundRepr::stop() {
    clear();
}

void SoundRepr::pause() {
    if (!busy_ || !channel_) return;
    position_ = channel_->positionMs();
    auto channel = std::move(channel_);
    channel_.reset();
    channel->stop();
}

void SoundRepr::unpause() {
    if (!busy_ || channel_) return;
    // Plays the rest once; on completion onEnd sends a looping copy back to loopOffset_ with full
    // repeats.
    start(position_, 0);
    if (!channel_) clear();
}

std::uint32_t SoundRepr::getTime() const {
    if (!channel_) return SoundItem::MIN_TIME;
    const double at = channel_->positionMs();
    return at <= 0 ? 0u : static_cast<std::uint32_t>(std::floor(at));
}

void SoundRepr::setVolume(double volume) {
    volume_ = volume;
    if (channel_) channel_->setVolume(volume);
}

}  // namespace td::sound
