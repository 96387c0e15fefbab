#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform {

// A sound to play on the mixer's channels (MP3 files in the game; any format the mixer reads
// works). Shared: a channel that plays it keeps it alive until it ends.
//
// Most sounds are decoded whole into the mixer's output format. A long one (music) loaded
// through `load` keeps its encoded bytes instead and is decoded as it plays, on the mixer's
// music stream; a play that finds the stream taken decodes a whole copy for itself, which goes
// when the play ends.
class Sound {
public:
    // A sound loaded through `load` that lasts longer than this is streamed.
    static constexpr double kStreamLongerThanMs = 10000;

    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Decoded whole. Opens the audio engine when needed. On failure returns null and, when
    // `error` is given, stores a short reason there.
    static std::shared_ptr<Sound> fromFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Sound> fromMemory(const void* data, std::size_t size,
                                             std::string* error = nullptr);
    // The asset loader's: a sound longer than kStreamLongerThanMs keeps `bytes` and streams,
    // a shorter one is decoded whole (and the bytes let go).
    static std::shared_ptr<Sound> load(std::string bytes, std::string* error = nullptr);

    double lengthMs() const;
    // The decoded length in the mixer's format; for a streamed sound, what it decodes to.
    std::size_t byteLength() const;
    // The decoded samples; null for a streamed sound.
    const std::uint8_t* bytes() const;
    bool streamed() const { return encoded_ != nullptr; }
    // A streamed sound's encoded bytes; empty for one decoded whole.
    const std::string& encoded() const;
    // A streamed sound decoded whole, for a play the stream cannot take; null (and `error`)
    // when it cannot be decoded, or when this sound is not streamed.
    std::shared_ptr<Sound> decodedCopy(std::string* error = nullptr) const;

private:
    explicit Sound(Mix_Chunk* chunk);
    Sound(std::shared_ptr<const std::string> encoded, double lengthMs);
    Mix_Chunk* chunk_ = nullptr;
    std::shared_ptr<const std::string> encoded_;
    double streamLengthMs_ = 0;
};

}  // namespace platform
