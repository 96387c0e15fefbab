/*
 * Generates short sine tones in memory so audio tests need no sound files. The WAV and MP3
 * builders both start from the same mono 16-bit samples, so for equal arguments they differ only
 * in container and coding.
 */
#pragma once

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// Small sounds made in memory for the audio tests.
namespace audiotest {

// The sample count is cut to a whole number: 1.5 ms at 44100 Hz is 66.15, so 66 samples. The peak
// of 8000 is about a quarter of the 16-bit range, well clear of clipping.
inline std::vector<std::int16_t> sine(double ms, int rate = 44100, double hz = 440) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(ms * rate / 1000.0));
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * double(i) / rate));
    return pcm;
}

// A mono 16-bit WAV file of `ms` milliseconds.
inline std::vector<std::uint8_t> wav(double ms, int rate = 44100) {
    auto pcm = sine(ms, rate);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out(44 + dataBytes);
    // Copies the host's byte order, which matches WAV's little-endian fields on a little-endian
    // host.
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(4, 36 + dataBytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<std::uint32_t>(rate));
    put32(28, static_cast<std::uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, dataBytes);
    std::memcpy(&out[44], pcm.data(), dataBytes);
    return out;
}

// The same tone encoded to MP3.
inline std::vector<std::uint8_t> mp3(double ms, int rate = 44100) {
    auto pcm = sine(ms, rate);
    lame_t lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, rate);
    lame_set_brate(lame, 64);
    lame_init_params(lame);
    // LAME's worst case for one encode call is 1.25 times the samples plus 7200 bytes; the second
    // 7200 is room for the flush.
    std::vector<std::uint8_t> out(pcm.size() * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    // The encoder holds back samples until a frame is full, so the flush appends the rest right
    // behind the first n bytes.
    int tail = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    lame_close(lame);
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace audiotest
