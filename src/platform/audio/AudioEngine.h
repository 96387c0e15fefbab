#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _Mix_Music;

namespace platform {

class Sound;
class SoundChannel;

// The sound and music output on SDL_mixer. With no usable audio device it opens SDL's dummy
// driver, so that every call behaves the same while nothing is heard (headless runs, CI).
// Main thread only, except the mixer's callbacks, which only post notices that pump()
// delivers.
class AudioEngine {
public:
    static constexpr int kChannels = 32;

    static AudioEngine& instance();
    // Closes the device and drops every channel and the music; the next use opens afresh.
    static void resetInstance();

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the output; called by every operation that needs it. False when even the dummy
    // driver failed; then play() gives no channel and loading gives no sound.
    bool open();
    bool isOpen() const { return open_; }
    // The SDL audio driver in use ("dummy" when silent).
    std::string driverName() const;
    int frequency() const { return frequency_; }
    double bytesToMs(std::uint64_t bytes) const;
    std::uint64_t msToBytes(double ms) const;  // whole sample frames

    // Plays `sound` from `startMs`, then `repeats` more times from `startMs`, at `volume`
    // (0 to 1). Null when every channel is busy or nothing can play. A streamed sound plays on
    // the music stream while that is free (and the play starts at the beginning or does not
    // repeat); otherwise on a channel, from a copy decoded for that play.
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs = 0,
                                       int repeats = 0, double volume = 1);
    int busyChannels() const;
    void stopAllChannels();

    // The one streamed music track; `loops` -1 repeats without end. It takes the stream from a
    // streamed sound playing there, whose play then ends (with its notice).
    bool playMusic(const std::string& path, int loops = -1, double volume = 1);
    void stopMusic();
    void setMusicVolume(double volume);
    bool isMusicPlaying() const;
    double musicPositionMs() const;

    // Pauses or resumes every channel and the music (deactivation).
    void pauseAll();
    void resumeAll();
    bool isPaused() const { return paused_; }

    // Delivers the end notices posted by the mixer since the last call. While channels play
    // the engine runs it once a frame on the tween clock; it may be called at any time on
    // the main thread.
    void pump();

private:
    friend class SoundChannel;
    AudioEngine() = default;
    void close();
    void schedulePump();
    void collectFinished(bool deliver);
    std::shared_ptr<SoundChannel> playStream(const std::shared_ptr<Sound>& sound, double startMs, int repeats,
                                             double volume);
    // Ends the streamed sound's play, with its notice on the next pump.
    void endStream();
    std::shared_ptr<SoundChannel> release(int index, std::uint64_t serial);
    void applyVolume(int index, std::uint64_t serial, double volume);
    double channelPositionMs(int index, std::uint64_t serial, double startMs, std::uint64_t segmentBytes,
                             int repeats) const;
    static void onChannelFinished(int channel);
    static void onStreamFinished();
    static void countBytes(int channel, void* stream, int len, void* udata);

    // The index of the music stream's play, past the channels'.
    static constexpr int kStream = kChannels;
    struct Slot {
        std::shared_ptr<SoundChannel> channel;  // owner while busy
        std::uint64_t serial = 0;
    };
    Slot& slotAt(int index) { return index == kStream ? stream_ : slots_[index]; }
    const Slot& slotAt(int index) const { return index == kStream ? stream_ : slots_[index]; }
    struct Shared {  // touched by the audio thread
        std::array<std::atomic<std::uint64_t>, kChannels> bytes{};
        std::array<std::atomic<std::uint64_t>, kChannels + 1> serial{};  // the stream's last
        std::mutex mutex;
        std::vector<std::pair<int, std::uint64_t>> finished;
    };

    bool open_ = false;
    bool triedOpen_ = false;
    bool subsystemUp_ = false;
    bool paused_ = false;
    int frequency_ = 44100;
    int frameBytes_ = 4;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t pumpCall_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // owner of the pump's calls
    std::array<Slot, kChannels> slots_{};
    Slot stream_;                        // a streamed sound playing on the music stream
    _Mix_Music* streamMusic_ = nullptr;  // its stream
    std::vector<std::shared_ptr<SoundChannel>> pendingNotices_;
    std::unique_ptr<Shared> shared_ = std::make_unique<Shared>();
    _Mix_Music* music_ = nullptr;
};

}  // namespace platform
