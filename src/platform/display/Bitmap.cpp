/*
 * Holds a picture as a plain byte vector and moves it to and from image files through SDL_image.
 * The pixel accessors convert between the stored R, G, B, A bytes and packed ARGB numbers. Saving
 * lends those bytes to a temporary SDL surface without copying them, while loading converts the
 * decoded surface and copies its rows into a new bitmap. Encoding to memory uses a small SDL
 * stream whose writes land in a vector. Failures come back as false or an empty result, with a
 * text for callers that pass an error string.
 */
#include "platform/display/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace platform {

// Negative sizes become 0. The buffer size is computed from the clamped members, which works
// because width_ and height_ are declared, and so initialised, before rgba_.
Bitmap::Bitmap(int width, int height, std::uint32_t fillArgb)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rgba_(static_cast<std::size_t>(width_) * height_ * 4) {
    // The vector starts zeroed, which already is transparent black, so a fill of 0 needs no pass.
    if (fillArgb != 0)
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) setPixel(x, y, fillArgb);
}

Bitmap::Bitmap(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rgba_(std::move(rgba)) {
    // Keeps the buffer at four bytes a pixel, which the index arithmetic relies on: a short one is
    // padded with zeros and a long one is cut.
    rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // 0x80FF0000, half transparent red, is stored as the bytes FF 00 00 80.
    p[0] = (argb >> 16) & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = argb & 0xFF;
    p[3] = (argb >> 24) & 0xFF;
}

void Bitmap::copyFrom(const Bitmap& src, int x, int y) {
    // Clips the target area first, then maps it back to the source. A source 4 wide placed at x =
    // -1 gives x0 = 0 and x1 = 3, so three pixels are read from source column 1 on. Pixels are
    // replaced, alpha included, not blended.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
    // Without columns in common the copy length would be zero or negative. Having no rows in
    // common needs no test, since the loop then does not run.
    if (x1 <= x0) return;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* from =
            &src.rgba_[(static_cast<std::size_t>(row - y) * src.width_ + (x0 - x)) * 4];
        std::copy(from, from + static_cast<std::size_t>(x1 - x0) * 4,
                  &rgba_[(static_cast<std::size_t>(row) * width_ + x0) * 4]);
    }
}

namespace {
// The surface borrows the bitmap's bytes, so the bitmap must outlive it and keep its buffer in
// place. Freeing the surface leaves the bytes alone. RGBA32 names the byte order R, G, B, A on
// machines of either endianness.
SDL_Surface* wrap(const Bitmap& b) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(b.rgba().data()), b.width(),
                                              b.height(), 32, b.width() * 4, SDL_PIXELFORMAT_RGBA32);
}
void fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}
}  // namespace

bool Bitmap::savePng(const std::string& path, std::string* error) const {
    if (isEmpty()) {
        if (error) *error = "empty picture";
        return false;
    }
    SDL_Surface* s = wrap(*this);
    if (!s) return fail(error, "cannot wrap picture"), false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) fail(error, "cannot write " + path);
    SDL_FreeSurface(s);
    return ok;
}

namespace {
// An SDL stream that appends what is written to a byte vector (seeks stay within it).
struct ByteSink {
    std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};
Sint64 sinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<ByteSink*>(rw->hidden.unknown.data1)->bytes->size());
}
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<ByteSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->at)
                                          : static_cast<Sint64>(sink->bytes->size());
    // The end itself is a valid position, since the next write appends there. Outside 0 to size
    // the position stays put and SDL_SetError's -1 reports the failure.
    Sint64 to = base + offset;
    if (to < 0 || to > static_cast<Sint64>(sink->bytes->size()))
        return SDL_SetError("seek outside the picture");
    sink->at = static_cast<std::size_t>(to);
    return to;
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<ByteSink*>(rw->hidden.unknown.data1);
    const std::size_t n = size * count;
    // Grows just as far as the write reaches. With 100 bytes and the position at 90, writing 20
    // overwrites ten and extends the vector to 110.
    if (sink->at + n > sink->bytes->size()) sink->bytes->resize(sink->at + n);
    const auto* from = static_cast<const std::uint8_t*>(data);
    std::copy(from, from + n, sink->bytes->begin() + static_cast<std::ptrdiff_t>(sink->at));
    sink->at += n;
    return count;
}
int sinkClose(SDL_RWops* rw) {
    // Frees the stream structure alone; the sink and its vector belong to encodePng().
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

std::vector<std::uint8_t> Bitmap::encodePng(std::string* error) const {
    std::vector<std::uint8_t> bytes;
    if (isEmpty()) {
        if (error) *error = "empty picture";
        return bytes;
    }
    SDL_Surface* s = wrap(*this);
    if (!s) return fail(error, "cannot wrap picture"), bytes;
    ByteSink sink{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        return fail(error, "cannot make a stream"), bytes;
    }
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->hidden.unknown.data1 = &sink;
    // The 1 asks SDL_image to close the stream, which runs sinkClose(), so rw must not be freed or
    // used after this call.
    bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        fail(error, "cannot encode picture");
        // Drops a partly written file, so that an empty result is the sign of failure.
        bytes.clear();
    }
    return bytes;
}

bool Bitmap::saveJpeg(const std::string& path, int quality, std::string* error) const {
    if (isEmpty()) {
        if (error) *error = "empty picture";
        return false;
    }
    SDL_Surface* s = wrap(*this);
    if (!s) return fail(error, "cannot wrap picture"), false;
    // JPEG has no alpha: flatten onto the picture's own colours as they are.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return fail(error, "cannot convert picture"), false;
    bool ok = IMG_SaveJPG(rgb, path.c_str(), std::clamp(quality, 0, 100)) == 0;
    if (!ok) fail(error, "cannot write " + path);
    SDL_FreeSurface(rgb);
    return ok;
}

Bitmap Bitmap::load(const std::string& path, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        fail(error, "cannot read " + path);
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        fail(error, "cannot convert " + path);
        return {};
    }
    Bitmap b(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so pitch can exceed width times 4. Copying row by row leaves the
        // padding out.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::size_t>(rgba->w) * 4,
                  &b.rgba_[static_cast<std::size_t>(y) * rgba->w * 4]);
    }
    SDL_FreeSurface(rgba);
    return b;
}

}  // namespace platform
