#pragma once

#include <cstdint>
#include <memory>

#include "td/sound/SoundBackend.h"

namespace td::sound {

// One playable copy of a sound: idle, sounding (it has a channel) or paused (no channel, the
// position kept, still busy so that no new play takes it).
class SoundRepr : public std::enable_shared_from_this<SoundRepr> {
public:
    // Repeats that make a looping play last until it is stopped.
    static constexpr int LOOP_REPEATS = 999;

    SoundRepr(std::shared_ptr<platform::Sound> sound, bool loop, std::uint32_t loopOffset);

    void play();
    void stop();
    void pause();
    void unpause();
    bool isBusy() const { return busy_; }
    // The channel's position in whole ms; 200 when there is no channel.
    std::uint32_t getTime() const;
    void setVolume(double volume);
    double getVolume() const { return volume_; }
    bool isPaused() const { return busy_ && !channel_; }

private:
    void start(double fromMs, int repeats);
    void onEnd();
    void clear();

    std::shared_ptr<platform::Sound> sound_;
    std::shared_ptr<SoundBackend::Channel> channel_;
    bool busy_ = false;
    bool loop_;
    std::uint32_t loopOffset_;
    double position_ = 0;
    double volume_ = 0;
};

}  // namespace td::sound
