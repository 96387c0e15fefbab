/*
 * Turns a mono float signal into a complete MP3 stream in memory, and separately puts a block of
 * bytes on disk by way of a temporary file. The two halves share no state: main encodes first and
 * hands the result to the writer. Encoding keeps a fixed order of settings, init, chunks, flush
 * and tag, because the Info frame at the start can only be filled in once the last sample has been
 * counted.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace soundgen {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};

}  // namespace

std::vector<unsigned char> encodeMp3(const Signal& pcm, const Mp3Options& options) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_global_flags* g = lame.get();
    lame_set_num_channels(g, 1);
    lame_set_in_samplerate(g, kRate);
    lame_set_out_samplerate(g, kRate);
    lame_set_mode(g, MONO);
    lame_set_VBR(g, vbr_off);
    lame_set_brate(g, options.kbps);
    lame_set_quality(g, 5);
    lame_set_bWriteVbrTag(g, 1);  // the Info frame with delay and padding
    // An ID3 tag written ahead of the audio would move the Info frame away from offset 0, where
    // the final memcpy puts it.
    lame_set_write_id3tag_automatic(g, 0);
    if (lame_init_params(g) < 0) throw std::runtime_error("lame_init_params failed");

    // Clamp to the legal range; the encoder is handed floats in [-1, 1].
    std::vector<float> in(pcm.size());
    std::transform(pcm.begin(), pcm.end(), in.begin(), [](float v) { return std::clamp(v, -1.0f, 1.0f); });

    std::vector<unsigned char> out;
    constexpr size_t kChunk = 8192;
    // LAME's stated worst case is 1.25 bytes per sample plus 7200, here 10240 + 7200 = 17440. The
    // flush reuses the buffer and fits the same bound.
    std::vector<unsigned char> buf(kChunk * 5 / 4 + 7200);
    for (size_t at = 0; at < in.size(); at += kChunk) {
        const int n = static_cast<int>(std::min(kChunk, in.size() - at));
        const int written = lame_encode_buffer_ieee_float(g, in.data() + at, in.data() + at, n, buf.data(),
                                                          static_cast<int>(buf.size()));
        if (written < 0)
            throw std::runtime_error("lame_encode_buffer_ieee_float failed: " + std::to_string(written));
        out.insert(out.end(), buf.begin(), buf.begin() + written);
    }
    const int flushed = lame_encode_flush(g, buf.data(), static_cast<int>(buf.size()));
    if (flushed < 0) throw std::runtime_error("lame_encode_flush failed");
    out.insert(out.end(), buf.begin(), buf.begin() + flushed);

    // The first frame of the stream is a placeholder for the Info frame: fill it in now.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(g, tag, sizeof tag);
    // A result larger than the buffer is the size LAME would need, with nothing copied, so it
    // counts as a failure just like 0.
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > out.size())
        throw std::runtime_error("no Info frame from LAME");
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

void writeFileAtomically(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path tmp = file.string() + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + tmp.string() + ": " + std::strerror(errno));
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    // fclose stands first in the condition so that the file is closed even after a failed write,
    // before the remove or the rename.
    if (std::fclose(f) != 0 || !ok) {
        std::filesystem::remove(tmp);
        throw std::runtime_error("cannot write " + tmp.string());
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp);
        throw std::runtime_error("cannot rename " + tmp.string() + " to " + file.string() + ": " +
                                 ec.message());
    }
}

}  // namespace soundgen
