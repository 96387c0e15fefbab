#include "platform/audio/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioEngine.h"

namespace platform {

Sound::Sound(Mix_Chunk* chunk) : chunk_(chunk) {}

Sound::~Sound() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

namespace {

std::shared_ptr<Sound> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
}

}  // namespace

std::shared_ptr<Sound> Sound::fromFile(const std::string& path, std::string* error) {
    if (!AudioEngine::instance().open()) return fail(error, "audio output unavailable");
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return fail(error, std::string("cannot decode sound: ") + Mix_GetError());
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        return fail(error, "sound holds no samples");
    }
    return std::shared_ptr<Sound>(new Sound(chunk));
}

std::shared_ptr<Sound> Sound::fromMemory(const void* data, std::size_t size, std::string* error) {
    if (!AudioEngine::instance().open()) return fail(error, "audio output unavailable");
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

double Sound::lengthMs() const {
    return AudioEngine::instance().bytesToMs(chunk_->alen);
}

std::size_t Sound::byteLength() const {
    return chunk_->alen;
}

const std::uint8_t* Sound::bytes() const {
    return chunk_->abuf;
}

}  // namespace platform
