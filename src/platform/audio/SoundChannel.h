#pragma once

#include <cstdint>
#include <functional>
#include <memory>

struct Mix_Chunk;

namespace platform {

class AudioEngine;
class Sound;

// One play of a sound on one mixer channel. Made by AudioEngine::play; the end notice is
// delivered on the main loop (AudioEngine::pump), never on the audio thread. stop() ends
// the play without a notice.
class SoundChannel {
public:
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Playback position in the sound in milliseconds: starts at the start offset, and
    // each repeat starts again from the offset.
    double positionMs() const;
    void stop();
    void setVolume(double volume);  // 0 to 1, applied at once
    double volume() const { return volume_; }
    // Sounding or paused; false after the end notice or stop().
    bool isActive() const { return active_; }
    // Called once when the play ends by itself (after its last repeat).
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

private:
    friend class AudioEngine;
    SoundChannel(int index, std::uint64_t serial, std::shared_ptr<Sound> sound,
                 std::unique_ptr<Mix_Chunk> segment, double startMs, int repeats, double volume);
    double segmentMs() const;
    void end();     // the mixer finished this play
    void notify();  // delivers the end notice

    int index_;
    std::uint64_t serial_;
    std::shared_ptr<Sound> sound_;
    std::unique_ptr<Mix_Chunk> segment_;  // the part of the sound from the start offset
    double startMs_;
    int repeats_;
    double volume_;
    bool active_ = true;
    double finalPositionMs_ = 0;
    std::function<void()> onComplete_;
};

}  // namespace platform
