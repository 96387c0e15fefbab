/*
 * Acts as the caller's handle on one play, passing its slot index and serial to the engine with
 * each request. While active it asks the engine for its position; once stopped or ended it answers
 * from a stored one. A natural end comes in two steps: `end` fixes the state, then `notify` runs
 * the callback.
 */
#include "platform/audio/SoundChannel.h"

#include <SDL_mixer.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"

namespace platform {

SoundChannel::SoundChannel(int index, std::uint64_t serial, std::shared_ptr<Sound> sound,
                           std::unique_ptr<Mix_Chunk> segment, double startMs, int repeats, double volume)
    : index_(index),
      serial_(serial),
      sound_(std::move(sound)),
      segment_(std::move(segment)),
      startMs_(startMs),
      repeats_(repeats),
      volume_(volume) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::positionMs() const {
    if (!active_) return finalPositionMs_;
    return AudioEngine::instance().channelPositionMs(index_, serial_, startMs_, segment_->alen, repeats_);
}

double SoundChannel::segmentMs() const {
    return AudioEngine::instance().bytesToMs(segment_->alen);
}

void SoundChannel::stop() {
    onComplete_ = nullptr;
    if (!active_) return;
    // Read while still active: afterwards `positionMs` would return the stored value, and the
    // released slot could no longer tell.
    finalPositionMs_ = positionMs();
    active_ = false;
    // The engine's slot may hold the last reference to this channel: keep it until we return.
    auto keep = AudioEngine::instance().release(index_, serial_);
}

void SoundChannel::setVolume(double volume) {
    volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (active_) AudioEngine::instance().applyVolume(index_, serial_, volume_);
}

void SoundChannel::end() {
    if (!active_) return;
    // A start at 500 ms with a 2000 ms segment ends at 2500 ms, whatever the number of repeats.
    finalPositionMs_ = startMs_ + segmentMs();
    active_ = false;
}

void SoundChannel::notify() {
    // Moved out before the call, so the callback runs at most once.
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    if (fn) fn();
}

}  // namespace platform
