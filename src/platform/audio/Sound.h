#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform {

// A sound decoded into the mixer's output format (MP3 files in the game; any format the
// mixer reads works). Shared: a channel that plays it keeps it alive until it ends.
class Sound {
public:
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Opens the audio engine when needed. On failure returns null and, when `error` is
    // given, stores a short reason there.
    static std::shared_ptr<Sound> fromFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Sound> fromMemory(const void* data, std::size_t size,
                                             std::string* error = nullptr);

    double lengthMs() const;
    std::size_t byteLength() const;
    const std::uint8_t* bytes() const;

private:
    explicit Sound(Mix_Chunk* chunk);
    Mix_Chunk* chunk_;
};

}  // namespace platform
