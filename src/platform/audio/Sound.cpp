/*
 * Holds a sound either as samples decoded whole or as encoded bytes for the music stream, never
 * both. `load` chooses between them by measuring the duration, while the other two loaders decode
 * at once. The engine is opened before anything is decoded, because the mixer converts samples to
 * the output format of the open device. Lengths come from the sample count or from the measured
 * duration, depending on the form held.
 */
#include "platform/audio/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioEngine.h"

namespace platform {

Sound::Sound(Mix_Chunk* chunk) : chunk_(chunk) {}

Sound::Sound(std::shared_ptr<const std::string> encoded, double lengthMs)
    : encoded_(std::move(encoded)), streamLengthMs_(lengthMs) {}

Sound::~Sound() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

namespace {

std::shared_ptr<Sound> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
}

// How long the encoded sound plays, read by opening it as a stream; 0 when the stream cannot
// open it or cannot tell.
double streamLengthMs(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands `rw` to the mixer, which closes it even when loading fails.
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) return 0;
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds > 0 ? seconds * 1000.0 : 0;
}

}  // namespace

std::shared_ptr<Sound> Sound::fromFile(const std::string& path, std::string* error) {
    if (!AudioEngine::instance().open()) return fail(error, "audio output unavailable");
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return fail(error, std::string("cannot decode sound: ") + Mix_GetError());
    // A file can decode without error and still be empty; such a chunk is freed here, as no Sound
    // exists yet to own it.
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        return fail(error, "sound holds no samples");
    }
    return std::shared_ptr<Sound>(new Sound(chunk));
}

std::shared_ptr<Sound> Sound::fromMemory(const void* data, std::size_t size, std::string* error) {
    if (!AudioEngine::instance().open()) return fail(error, "audio output unavailable");
    // SDL takes the size as an int, so larger data is refused before the cast below.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX))
        return fail(error, "sound data is empty");
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return fail(error, SDL_GetError());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return fail(error, std::string("cannot decode sound: ") + Mix_GetError());
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        return fail(error, "sound holds no samples");
    }
    return std::shared_ptr<Sound>(new Sound(chunk));
}

std::shared_ptr<Sound> Sound::load(std::string bytes, std::string* error) {
    if (!AudioEngine::instance().open()) return fail(error, "audio output unavailable");
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return fail(error, "sound data is empty");
    const double length = streamLengthMs(bytes);
    // Exactly 10000 ms is still decoded whole. So is a sound of unknown length, which measures as
    // 0, and `fromMemory` then reports the error if it cannot be decoded either.
    if (length > kStreamLongerThanMs)
        return std::shared_ptr<Sound>(
            new Sound(std::make_shared<const std::string>(std::move(bytes)), length));
    return fromMemory(bytes.data(), bytes.size(), error);
}

double Sound::lengthMs() const {
    if (encoded_) return streamLengthMs_;
    return AudioEngine::instance().bytesToMs(chunk_->alen);
}

std::size_t Sound::byteLength() const {
    // Worked out from the duration and rounded down to whole frames, so it can differ slightly
    // from the length of a decoded copy.
    if (encoded_) return static_cast<std::size_t>(AudioEngine::instance().msToBytes(streamLengthMs_));
    return chunk_->alen;
}

const std::uint8_t* Sound::bytes() const {
    return chunk_ ? chunk_->abuf : nullptr;
}

const std::string& Sound::encoded() const {
    // Static, so that the returned reference stays valid for a sound that has no encoded bytes.
    static const std::string none;
    return encoded_ ? *encoded_ : none;
}

std::shared_ptr<Sound> Sound::decodedCopy(std::string* error) const {
    if (!encoded_) return fail(error, "the sound is not streamed");
    return fromMemory(encoded_->data(), encoded_->size(), error);
}

}  // namespace platform
