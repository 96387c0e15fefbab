// Encodes a mono signal to MP3 with LAME and writes it atomically.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct Mp3Options {
    int kbps = 96;
};

// The MP3 bytes of `pcm` (mono, kRate). The stream starts with an Info frame carrying the
// encoder delay and padding, so a gapless decoder returns exactly pcm.size() samples: loops
// then join without a gap. Throws std::runtime_error when LAME fails.
std::vector<unsigned char> encodeMp3(const Signal& pcm, const Mp3Options& options);

// Writes `bytes` to `file` through a temporary file in the same folder and a rename, so an
// interrupted build never leaves a truncated file behind. Throws on failure.
void writeFileAtomically(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

}  // namespace soundgen
