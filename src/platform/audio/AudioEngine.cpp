/*
 * Plays decoded sounds on SDL_mixer's channels, and a long sound or a music track on its single
 * music stream. Each play takes a slot and a fresh serial number. When it runs out, a mixer
 * callback posts slot and serial to the shared block, and a call on the tween clock later empties
 * the slot and notifies the channel on the main thread. The serial tells the current play from an
 * earlier one in the same slot, so late notices and old handles are ignored.
 */
#include "platform/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/TweenClock.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

std::unique_ptr<AudioEngine>& holder() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// The mixer's callbacks are plain functions; they reach the engine's shared block here.
std::atomic<void*> g_shared{nullptr};

// Maps 0 to 1 onto the mixer's integer steps: with a maximum of 128, 0.5 gives 64 and 0.3 gives
// 38. Values outside the range are clamped first.
int toMixVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    auto& engine = holder();
    if (!engine) engine.reset(new AudioEngine());
    return *engine;
}

void AudioEngine::resetInstance() {
    holder().reset();
}

AudioEngine::~AudioEngine() {
    close();
}

bool AudioEngine::open() {
    if (open_) return true;
    // A failed attempt is remembered, so later calls return at once instead of probing the device
    // and logging again for each sound.
    if (triedOpen_) return false;
    triedOpen_ = true;

    auto tryOpen = [this]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystemUp_ = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        // The subsystem is shut down again because SDL picks its driver when the subsystem starts;
        // the dummy hint set below would otherwise have no effect on the second attempt.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
        return false;
    };
    if (!tryOpen()) {
        log::warn("audio",
                  std::string("cannot open the audio device (") + SDL_GetError() + "); running silent");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!tryOpen()) {
            log::error("audio",
                       std::string("cannot open the dummy audio driver either (") + SDL_GetError() + ")");
            return false;
        }
    }
    Mix_Init(MIX_INIT_MP3);
    // As many mixer channels as slots, so a mixer channel number is also the index into `slots_`.
    Mix_AllocateChannels(kChannels);
    int channels = 2;
    Uint16 format = MIX_DEFAULT_FORMAT;
    // The device may differ from what was asked for, and the time conversions depend on its real
    // rate and frame size. 16-bit stereo gives 2 * 2 = 4 bytes a frame.
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    for (auto& b : shared_->bytes) b = 0;
    for (auto& s : shared_->serial) s = 0;
    // The shared block is reset and published before the callbacks are hooked up, as they reach it
    // through this pointer from the audio thread.
    g_shared = shared_.get();
    Mix_ChannelFinished(&AudioEngine::onChannelFinished);
    Mix_HookMusicFinished(&AudioEngine::onStreamFinished);
    open_ = true;
    return true;
}

void AudioEngine::close() {
    if (open_) {
        // The callbacks are unhooked first, so that halting the channels below posts no notices.
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_HaltChannel(-1);
        stopMusic();
        if (streamMusic_) {
            Mix_HaltMusic();
            Mix_FreeMusic(streamMusic_);
            streamMusic_ = nullptr;
        }
        Mix_CloseAudio();
        Mix_Quit();
        g_shared = nullptr;
        open_ = false;
    }
    if (subsystemUp_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
    }
    // Slots are emptied only after the device is closed, since dropping a channel can free the
    // segment the mixer was reading. The channels end without being notified.
    for (auto& slot : slots_) {
        if (slot.channel) slot.channel->end();
        slot = Slot{};
    }
    if (stream_.channel) stream_.channel->end();
    stream_ = Slot{};
    pendingNotices_.clear();
    // A pump call still on the tween clock dies with alive_.
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->finished.clear();
}

std::string AudioEngine::driverName() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

// The integer division drops a partial frame. At 44100 Hz with 4-byte frames, 441000 bytes are
// 110250 frames, or 2500 ms.
double AudioEngine::bytesToMs(std::uint64_t bytes) const {
    return static_cast<double>(bytes / static_cast<std::uint64_t>(frameBytes_)) * 1000.0 / frequency_;
}

std::uint64_t AudioEngine::msToBytes(double ms) const {
    // Written as a negation so that NaN also gives 0, as zero and negative times do.
    if (!(ms > 0)) return 0;
    auto frames = static_cast<std::uint64_t>(ms * frequency_ / 1000.0);
    return frames * static_cast<std::uint64_t>(frameBytes_);
}

// Runs on the audio thread when a sound plays out, but on the calling thread when
// `Mix_HaltChannel` stops one. So the shared mutex must not be held around a halt, and this only
// posts a notice, since mixer functions may not be called from here.
void AudioEngine::onChannelFinished(int channel) {
    auto* shared = static_cast<Shared*>(g_shared.load());
    if (!shared || channel < 0 || channel >= kChannels) return;
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->finished.emplace_back(channel, shared->serial[channel].load());
}

void AudioEngine::onStreamFinished() {
    auto* shared = static_cast<Shared*>(g_shared.load());
    if (!shared) return;
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->finished.emplace_back(kStream, shared->serial[kStream].load());
}

// Registered as a channel effect, though it leaves the samples unchanged: it adds up the bytes
// mixed, across repeats, from which `channelPositionMs` derives the position.
void AudioEngine::countBytes(int channel, void*, int len, void*) {
    auto* shared = static_cast<Shared*>(g_shared.load());
    if (!shared || channel < 0 || channel >= kChannels || len <= 0) return;
    shared->bytes[channel] += static_cast<std::uint64_t>(len);
}

std::shared_ptr<SoundChannel> AudioEngine::play(const std::shared_ptr<Sound>& sound, double startMs,
                                                int repeats, double volume) {
    if (!sound || !open()) return nullptr;
    if (sound->streamed()) {
        // A repeat on the stream goes back to the beginning of the sound, not to `startMs`, so a
        // play with both a later start and repeats needs a channel. If the stream refuses the
        // sound, control falls through to the copy.
        if (!music_ && !stream_.channel && (startMs <= 0 || repeats == 0)) {
            if (auto channel = playStream(sound, startMs, repeats, volume)) return channel;
        }
        std::string why;
        auto copy = sound->decodedCopy(&why);
        if (!copy) {
            log::warn("audio", "cannot play a streamed sound on a channel: " + why);
            return nullptr;
        }
        // The copy is decoded whole and so not streamed, which means this recursion goes one level
        // deep.
        return play(copy, startMs, repeats, volume);
    }
    auto freeSlot = [this]() {
        for (int i = 0; i < kChannels; ++i)
            if (!slots_[i].channel) return i;
        return -1;
    };
    int index = freeSlot();
    if (index < 0) {
        // A slot stays taken until its notice is collected, so sounds that have already ended may
        // still hold some. Passing false frees those slots but leaves the notices for the next
        // pump, so no callback runs inside `play`.
        collectFinished(false);
        index = freeSlot();
    }
    if (index < 0) return nullptr;

    const std::uint64_t length = sound->byteLength();
    const std::uint64_t frame = static_cast<std::uint64_t>(frameBytes_);
    if (length < frame) return nullptr;
    // A start at or past the end still plays its last sample frame, so the end notice comes.
    std::uint64_t offset = std::min(msToBytes(startMs), length - frame);
    // The segment is a window onto the sound's own samples, not a copy; `allocated` 0 marks the
    // buffer as not owned by the chunk. The channel holds both the sound and the segment, which
    // keeps the memory valid while the mixer reads it.
    auto segment = std::make_unique<Mix_Chunk>();
    segment->allocated = 0;
    segment->abuf = const_cast<Uint8*>(sound->bytes()) + offset;
    segment->alen = static_cast<Uint32>(length - offset);
    segment->volume = MIX_MAX_VOLUME;
    const double startAt = bytesToMs(offset);
    repeats = std::max(0, repeats);

    const std::uint64_t serial = nextSerial_++;
    // Counter and serial must be in place before the play starts, because the audio thread may use
    // them as soon as it does.
    shared_->bytes[index] = 0;
    shared_->serial[index] = serial;
    Mix_UnregisterAllEffects(index);
    Mix_RegisterEffect(index, &AudioEngine::countBytes, nullptr, nullptr);
    Mix_Volume(index, toMixVolume(volume));
    Mix_Chunk* raw = segment.get();
    if (Mix_PlayChannel(index, raw, repeats) < 0) {
        Mix_UnregisterAllEffects(index);
        return nullptr;
    }
    // Pausing acts on a channel that is playing, so it comes after the start; a sound begun while
    // the engine is paused waits for `resumeAll`.
    if (paused_) Mix_Pause(index);
    auto channel = std::shared_ptr<SoundChannel>(new SoundChannel(
        index, serial, sound, std::move(segment), startAt, repeats, std::clamp(volume, 0.0, 1.0)));
    // The slot shares ownership, so the sound plays on even when the caller drops the returned
    // channel.
    slots_[index] = Slot{channel, serial};
    schedulePump();
    return channel;
}

std::shared_ptr<SoundChannel> AudioEngine::playStream(const std::shared_ptr<Sound>& sound, double startMs,
                                                      int repeats, double volume) {
    // As on a channel, a start at or past the end still plays the last moment, so that the end
    // notice comes: here from the copy, as the stream may not seek so far.
    const double length = sound->lengthMs();
    const double from = std::max(0.0, startMs);
    // For a sound of 12000 ms, a start from 11900 ms on is refused here, and `play` then uses a
    // decoded copy.
    if (from >= length - 100) return nullptr;
    const std::string& bytes = sound->encoded();
    // SDL reads these bytes in place for as long as the music exists, so the sound must outlive
    // `streamMusic_`; the channel made below holds it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) return nullptr;
    streamMusic_ = music;
    const std::uint64_t serial = nextSerial_++;
    shared_->serial[kStream] = serial;
    Mix_VolumeMusic(toMixVolume(volume));
    // The stream counts plays, the channels repeats; a repeat starts from the beginning.
    repeats = std::max(0, repeats);
    if (Mix_FadeInMusicPos(music, repeats + 1, 0, from / 1000.0) != 0) {
        Mix_FreeMusic(music);
        streamMusic_ = nullptr;
        return nullptr;
    }
    if (paused_) Mix_PauseMusic();
    // This segment has no samples. Its length alone matters: it lets the channel work out its
    // duration and end position as it does for a decoded sound.
    auto segment = std::make_unique<Mix_Chunk>();
    segment->allocated = 0;
    segment->abuf = nullptr;
    segment->alen = static_cast<Uint32>(msToBytes(length - from));
    segment->volume = MIX_MAX_VOLUME;
    auto channel = std::shared_ptr<SoundChannel>(new SoundChannel(
        kStream, serial, sound, std::move(segment), from, repeats, std::clamp(volume, 0.0, 1.0)));
    stream_ = Slot{channel, serial};
    schedulePump();
    return channel;
}

// Unlike `SoundChannel::stop`, this keeps the completion callback, which then runs on the next
// pump.
void AudioEngine::endStream() {
    auto channel = release(kStream, stream_.serial);
    if (!channel) return;
    channel->end();
    pendingNotices_.push_back(std::move(channel));
    schedulePump();
}

void AudioEngine::schedulePump() {
    // Cancel and renew, so that a clock reset in between never leaves the pump unscheduled.
    TweenClock& clock = TweenClock::instance();
    if (pumpCall_) clock.cancel(pumpCall_);
    pumpCall_ = clock.delayedCall(
        0.0,
        [this]() {
            // Cleared before pumping, because a callback may start a sound and schedule a new
            // call; that must not try to cancel the one now running.
            pumpCall_ = 0;
            pump();
            // Renewed only while something plays or waits for its notice, so an idle engine leaves
            // nothing on the clock.
            if (busyChannels() > 0 || !pendingNotices_.empty()) schedulePump();
        },
        alive_);
}

int AudioEngine::busyChannels() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [](const Slot& s) { return s.channel != nullptr; })) +
           (stream_.channel ? 1 : 0);
}

void AudioEngine::stopAllChannels() {
    for (auto& slot : slots_) {
        // The local copy keeps the channel alive while `stop` empties the slot that owned it.
        if (auto channel = slot.channel) channel->stop();
    }
    if (auto channel = stream_.channel) channel->stop();
}

std::shared_ptr<SoundChannel> AudioEngine::release(int index, std::uint64_t serial) {
    // A handle whose slot has passed to a newer play carries an old serial and gets null, so it
    // cannot stop that play.
    if (index < 0 || index > kStream || slotAt(index).serial != serial) return nullptr;
    auto channel = std::move(slotAt(index).channel);
    // The slot is emptied before the halt, so the notice that the halt posts matches no play. If
    // play 7 is stopped and its slot goes to play 8, the notice for 7 is skipped. The returned
    // pointer keeps the segment alive past the halt.
    slotAt(index) = Slot{};
    if (index == kStream) {
        if (open_ && streamMusic_) {
            Mix_HaltMusic();
            Mix_FreeMusic(streamMusic_);
        }
        streamMusic_ = nullptr;
    } else if (open_) {
        Mix_HaltChannel(index);
    }
    return channel;
}

void AudioEngine::applyVolume(int index, std::uint64_t serial, double volume) {
    if (!open_ || index < 0 || index > kStream || slotAt(index).serial != serial) return;
    if (index == kStream)
        Mix_VolumeMusic(toMixVolume(volume));
    else
        Mix_Volume(index, toMixVolume(volume));
}

double AudioEngine::channelPositionMs(int index, std::uint64_t serial, double startMs,
                                      std::uint64_t segmentBytes, int repeats) const {
    if (index < 0 || index > kStream || segmentBytes == 0) return startMs;
    // Another serial means that the slot has been reused, so this play is over and stands at its
    // end.
    if (shared_->serial[index].load() != serial) return startMs + bytesToMs(segmentBytes);
    if (index == kStream) {
        // Where the decoder is, each repeat from the beginning; past the end once it has ended.
        if (slotAt(index).serial != serial || !streamMusic_) return startMs + bytesToMs(segmentBytes);
        const double seconds = Mix_GetMusicPosition(streamMusic_);
        return seconds < 0 ? startMs : seconds * 1000.0;
    }
    const std::uint64_t done = shared_->bytes[index].load();
    if (done >= segmentBytes * static_cast<std::uint64_t>(repeats + 1))
        return startMs + bytesToMs(segmentBytes);
    // The count runs on through repeats, so the remainder is the place in the current pass. With a
    // segment of 176400 bytes (1000 ms at 44100 Hz, 4-byte frames) and one repeat, 220500 bytes
    // leave 44100, which is `startMs` plus 250 ms.
    return startMs + bytesToMs(done % segmentBytes);
}

void AudioEngine::collectFinished(bool deliver) {
    std::vector<std::pair<int, std::uint64_t>> finished;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // Swapped out under the lock and handled outside it, so the audio thread is held up only
        // briefly.
        finished.swap(shared_->finished);
    }
    std::vector<std::shared_ptr<SoundChannel>> ended;
    // Taken out of the member first, since callbacks run below may add new pending notices.
    if (deliver) ended.swap(pendingNotices_);
    for (auto [index, serial] : finished) {
        Slot& slot = slotAt(index);
        if (!slot.channel || slot.serial != serial) continue;  // stopped, or a stale notice
        auto channel = std::move(slot.channel);
        slot = Slot{};
        if (index == kStream && streamMusic_) {
            Mix_FreeMusic(streamMusic_);  // it has played out: nothing reads its bytes any more
            streamMusic_ = nullptr;
        }
        channel->end();
        if (deliver)
            ended.push_back(std::move(channel));
        else
            pendingNotices_.push_back(std::move(channel));
    }
    // Callbacks run last, when the slots are free and the channels ended, so they may start new
    // sounds. `ended` keeps each channel alive through its own callback.
    for (auto& channel : ended) channel->notify();
}

void AudioEngine::pump() {
    collectFinished(true);
}

bool AudioEngine::playMusic(const std::string& path, int loops, double volume) {
    if (!open()) return false;
    // Music and a streamed sound share the mixer's one stream, so whichever holds it is cleared
    // before the new track loads.
    stopMusic();
    endStream();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log::warn("audio", "cannot load music " + path + ": " + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(toMixVolume(volume));
    if (Mix_PlayMusic(music_, loops < 0 ? -1 : loops) != 0) {
        log::warn("audio", "cannot play music " + path + ": " + Mix_GetError());
        stopMusic();
        return false;
    }
    if (paused_) Mix_PauseMusic();
    return true;
}

void AudioEngine::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void AudioEngine::setMusicVolume(double volume) {
    if (open_) Mix_VolumeMusic(toMixVolume(volume));
}

bool AudioEngine::isMusicPlaying() const {
    return open_ && music_ && Mix_PlayingMusic() != 0;
}

double AudioEngine::musicPositionMs() const {
    if (!music_) return 0;
    double seconds = Mix_GetMusicPosition(music_);
    // The mixer returns a negative value when the codec cannot tell the position; that reads as 0.
    return seconds < 0 ? 0 : seconds * 1000.0;
}

void AudioEngine::pauseAll() {
    // The flag is kept even with the output closed, so that sounds started after a later opening
    // begin paused.
    paused_ = true;
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioEngine::resumeAll() {
    paused_ = false;
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace platform
