/*
 * Makes GPU textures from pixels, surfaces, PNG data and other picture files, cuts regions out of
 * them and reads them back to the CPU. A root owns an SDL texture and registers with the current
 * renderer; a region owns no pixels but refers to its root, with a matrix from its content points
 * to the root's 0..1 coordinates. Each loading path ends in adoptSdlTexture, which sets up the
 * root. Loaders need a current renderer and return null on failure, with a text where the caller
 * passed `error`. Disposing of a root also ends its regions, because they ask it for the SDL
 * texture.
 */
#include "platform/display/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display/Renderer.h"

namespace platform {

Texture::Texture() = default;

Texture::~Texture() {
    releaseGpu();
}

// A second call finds both pointers null and does nothing, so dispose and then the destructor may
// both run it.
void Texture::releaseGpu() {
    if (sdl_) {
        // Without a renderer the SDL texture is only forgotten, not destroyed.
        if (renderer_) SDL_DestroyTexture(sdl_);
        sdl_ = nullptr;
    }
    if (renderer_) {
        renderer_->unregisterTexture(this);
        renderer_ = nullptr;
    }
}

// Takes ownership of `texture`. Width and height must be above zero, since the content size is
// divided by below.
void Texture::adoptSdlTexture(SDL_Texture* texture, int width, int height, float scale) {
    renderer_ = Renderer::current();
    sdl_ = texture;
    nativeWidth_ = width;
    nativeHeight_ = height;
    scale_ = scale > 0 ? scale : 1.0f;
    // Content is measured in units, not pixels: 200 pixels at scale 2 make a content width of 100,
    // and the matrix maps 100 to 1.
    contentWidth_ = width / scale_;
    contentHeight_ = height / scale_;
    contentToRootUv_ = Matrix::scaling(1.0f / contentWidth_, 1.0f / contentHeight_);
    if (renderer_) renderer_->registerTexture(this);
}

namespace {
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const std::uint8_t* rgba, float scale,
                                             int pitch) {
    Renderer* r = Renderer::current();
    if (!r || width <= 0 || height <= 0 || !rgba) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    // `pitch` is the number of bytes from one row to the next; zero or less means the rows are
    // packed without padding.
    SDL_UpdateTexture(t, nullptr, rgba, pitch > 0 ? pitch : width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::shared_ptr<Texture> tex(new Texture());
    tex->adoptSdlTexture(t, width, height, scale);
    return tex;
}

std::shared_ptr<Texture> Texture::fromBitmap(const Bitmap& bitmap, float scale) {
    if (bitmap.isEmpty()) return nullptr;
    return fromPixels(bitmap.width(), bitmap.height(), bitmap.rgba().data(), scale);
}

// Takes ownership of `surface` and frees it on every path, also on failure.
std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, float scale, std::string* error) {
    if (!surface) {
        setError(error, "no picture");
        return nullptr;
    }
    if (!Renderer::current()) {
        SDL_FreeSurface(surface);
        setError(error, "no renderer");
        return nullptr;
    }
    // A decoder's RGBA output goes up as it is; anything else (a JPEG's RGB) is converted once.
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The converted picture is a separate copy, so the original can go before the result is
        // checked, and the failure return has nothing left to free.
        SDL_FreeSurface(surface);
        if (!rgba) {
            setError(error, std::string("cannot convert the picture: ") + SDL_GetError());
            return nullptr;
        }
    }
    SDL_LockSurface(rgba);
    // Surface rows may be padded, so the surface's own pitch is passed on.
    auto t = fromPixels(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), scale, rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (!t) setError(error, "cannot make a texture of the picture");
    return t;
}

namespace {

// How many rows of a PNG go up at a time.
constexpr int kPngBand = 64;

// A read position in memory for libpng. `at` never passes `size`, so the subtraction in
// readPngBytes cannot wrap.
struct PngSource {
    const png_byte* data;
    std::size_t size;
    std::size_t at;
};

// A plain array, filled just before the jump out of libpng. It belongs to fromPng, so the text is
// still there after the jump.
struct PngFailure {
    char text[160];
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error does not return: it ends in onPngError, so the copy below runs only when enough
    // bytes are left.
    if (count > source->size - source->at) png_error(png, "the picture data ends early");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// libpng requires that this never returns, hence the jump back to the setjmp in readPngBands.
// Messages are cut to 159 characters.
void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->text, sizeof failure->text, "%s", message);
    png_longjmp(png, 1);
}

// Keeps libpng from printing its warnings to stderr; the picture is still read.
void onPngWarning(png_structp, png_const_charp) {}

enum class PngRead { Done, Failed, NotPlain };

// Reads the header; for an 8-bit RGB or RGBA picture without interlacing makes `*texture` and
// fills it band by band through `band` (kPngBand rows, malloc'd here). Only plain values live
// here, since an error jumps back into it; the caller frees `*band`, and `*texture` unless Done.
PngRead readPngBands(png_structp png, png_infop info, SDL_Renderer* sdl, SDL_Texture** texture,
                     std::uint8_t** band, png_bytep* rows, int* width, int* height) {
    // Any later png_error lands here a second time. Results are written through the caller's
    // pointers, because locals changed after setjmp may have lost their values by then.
    if (setjmp(png_jmpbuf(png))) return PngRead::Failed;
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    // Palette, grey, 16-bit, interlaced, colour-keyed, empty or very large pictures are left to
    // the general decoder in fromPng.
    if (depth != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS) ||
        w == 0 || h == 0 || w > 16384 || h > 16384)
        return PngRead::NotPlain;
    // Adds an opaque alpha byte after each RGB triple, so both kinds of picture give four bytes a
    // pixel.
    if (type == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow the filler setting, or the row size read next would still be that of three-byte
    // pixels.
    png_read_update_info(png, info);
    // The row pointers below are spaced exactly this far apart, so a longer row would run into the
    // next one.
    if (png_get_rowbytes(png, info) != std::size_t{w} * 4) return PngRead::NotPlain;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    *texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, *width, *height);
    if (!*texture) png_error(png, "cannot make the texture");
    *band = static_cast<std::uint8_t*>(std::malloc(std::size_t{w} * 4 * kPngBand));
    if (!*band) png_error(png, "out of memory");
    // The same rows are refilled for each band, so a picture 2048 pixels wide needs 512 KB here
    // whatever its height.
    for (int i = 0; i < kPngBand; ++i) rows[i] = *band + std::size_t{w} * 4 * static_cast<std::size_t>(i);
    for (int y = 0; y < *height; y += kPngBand) {
        // The last band may be short: a height of 150 goes up as 64, 64 and 22 rows.
        const int count = std::min(kPngBand, *height - y);
        png_read_rows(png, rows, nullptr, static_cast<png_uint_32>(count));
        const SDL_Rect area{0, y, *width, count};
        if (SDL_UpdateTexture(*texture, &area, *band, *width * 4) != 0)
            png_error(png, "cannot fill the texture");
    }
    // Reads the chunks after the pixels too, so a file cut off there counts as failed.
    png_read_end(png, nullptr);
    return PngRead::Done;
}

}  // namespace

std::shared_ptr<Texture> Texture::fromPng(const void* bytes, std::size_t size, float scale,
                                          std::string* error) {
    Renderer* r = Renderer::current();
    if (!r) {
        setError(error, "no renderer");
        return nullptr;
    }
    // The upper limit is there because SDL_RWFromConstMem takes the size as an int.
    if (!bytes || size < 8 || size > static_cast<std::size_t>(INT32_MAX) ||
        png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, 8) != 0) {
        setError(error, "not a PNG picture");
        return nullptr;
    }
    PngFailure failure{};
    PngSource source{static_cast<const png_byte*>(bytes), size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // `info` is null when either of the two structures could not be made, so one test covers both.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        setError(error, "out of memory");
        return nullptr;
    }
    png_set_read_fn(png, &source, readPngBytes);
    SDL_Texture* sdl = nullptr;
    std::uint8_t* band = nullptr;
    png_bytep rows[kPngBand];
    int width = 0, height = 0;
    const PngRead result = readPngBands(png, info, r->sdl(), &sdl, &band, rows, &width, &height);
    // Cleaning up comes before the result is looked at, so it also covers an error raised halfway
    // through the bands.
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(band);
    if (result != PngRead::Done && sdl) SDL_DestroyTexture(sdl);
    if (result == PngRead::NotPlain) {
        // Starts again from the first byte with SDL_image, which decodes the whole picture into a
        // surface.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
        // The 1 makes SDL_image close the stream itself, also when loading fails.
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!loaded) {
            setError(error, std::string("not a readable picture (") + IMG_GetError() + ")");
            return nullptr;
        }
        return fromSurface(loaded, scale, error);
    }
    if (result == PngRead::Failed) {
        setError(error, std::string("not a readable picture (") + failure.text + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    std::shared_ptr<Texture> tex(new Texture());
    tex->adoptSdlTexture(sdl, width, height, scale);
    return tex;
}

namespace {
// Last step for pictures decoded by SDL_image. It hands the surface over to fromSurface, and
// `what` names the source in error texts.
std::shared_ptr<Texture> fromLoaded(SDL_Surface* loaded, std::string* error, const std::string& what) {
    if (!loaded) {
        setError(error, "cannot read " + what + ": " + IMG_GetError());
        return nullptr;
    }
    std::string why;
    auto t = Texture::fromSurface(loaded, 1.0f, &why);
    if (!t) setError(error, "cannot make a texture of " + what + ": " + why);
    return t;
}
}  // namespace

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, std::string* error) {
    if (!Renderer::current()) {
        setError(error, "no renderer for " + path);
        return nullptr;
    }
    // Detect the format from the bytes: compressed-texture files hold PNG here.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        setError(error, "cannot open " + path + ": " + SDL_GetError());
        return nullptr;
    }
    return fromLoaded(IMG_Load_RW(rw, 1), error, path);
}

std::shared_ptr<Texture> Texture::fromMemory(const void* bytes, std::size_t size, std::string* error) {
    if (!Renderer::current()) {
        setError(error, "no renderer");
        return nullptr;
    }
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        setError(error, "no picture data");
        return nullptr;
    }
    // The length is tested first because the signature check reads eight bytes. PNG data takes the
    // banded path, which for plain pictures avoids holding a full decoded copy in memory.
    if (size >= 8 && png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, 8) == 0) {
        std::string why;
        auto t = fromPng(bytes, size, 1.0f, &why);
        if (!t) setError(error, "cannot read picture data: " + why);
        return t;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) {
        setError(error, SDL_GetError());
        return nullptr;
    }
    return fromLoaded(IMG_Load_RW(rw, 1), error, "picture data");
}

// `r` is in the parent's content units, not in pixels, and is not checked against the parent's
// size.
std::shared_ptr<Texture> Texture::region(std::shared_ptr<Texture> parent, const Rect& r, bool rotated,
                                         std::optional<Rect> frame) {
    if (!parent) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    // Points straight at the root even for a region of a region, so lookups take one step and the
    // root stays alive as long as its regions.
    t->root_ = parent->isRoot() ? parent : parent->root_;
    t->rotated_ = rotated != parent->rotated_;
    // A turned region swaps its sides: 30 wide and 50 high in the parent gives content 50 wide and
    // 30 high.
    t->contentWidth_ = rotated ? r.height : r.width;
    t->contentHeight_ = rotated ? r.width : r.height;
    // Content point -> the parent's content point. Stored turned clockwise: the picture's
    // top-left corner lies at the region's top-right corner.
    Matrix local = rotated ? Matrix(0, 1, -1, 0, r.x + r.width, r.y) : Matrix::translation(r.x, r.y);
    // The local step applies first, then the parent's. For a turned region {10, 20, 30, 50},
    // content (0, 0) lies at the parent's (40, 20) and content (50, 30) at (10, 70).
    t->contentToRootUv_ = local.then(parent->contentToRootUv_);
    if (frame && frame->width > 0 && frame->height > 0) t->frame_ = frame;
    // Moved last, since the lines above still read `parent`.
    t->parent_ = std::move(parent);
    return t;
}

float Texture::width() const {
    return frame_ ? frame_->width : contentWidth_;
}
float Texture::height() const {
    return frame_ ? frame_->height : contentHeight_;
}

Rect Texture::contentRect() const {
    // The frame's origin is relative to the content, so the content sits at its negative: a frame
    // at (-5, -3) puts the content at (5, 3).
    if (frame_) return {-frame_->x, -frame_->y, contentWidth_, contentHeight_};
    return {0, 0, contentWidth_, contentHeight_};
}

float Texture::scale() const {
    if (regionScale_ > 0) return regionScale_;
    return root().scale_;
}
int Texture::nativeWidth() const {
    return root().nativeWidth_;
}
int Texture::nativeHeight() const {
    return root().nativeHeight_;
}

// The region in the root's pixels, as an upright rectangle even when the content is stored turned.
Rect Texture::rootRegion() const {
    Rect n = contentToRootUv_.transformBounds({0, 0, contentWidth_, contentHeight_});
    float w = static_cast<float>(nativeWidth()), h = static_cast<float>(nativeHeight());
    return {n.x * w, n.y * h, n.width * w, n.height * h};
}

// Null once this texture or its root is disposed of.
SDL_Texture* Texture::sdlTexture() const {
    if (disposed_) return nullptr;
    if (root_) return root_->sdlTexture();
    return sdl_;
}

bool Texture::isDisposed() const {
    return sdlTexture() == nullptr;
}

void Texture::dispose() {
    disposed_ = true;
    variants_.clear();
    paged_.reset();
    // A region only marks itself, because the root's pixels may still serve other regions.
    if (!root_) releaseGpu();
}

Point Texture::uvAt(float cx, float cy) const {
    return contentToRootUv_.transform(cx, cy);
}

Bitmap Texture::readPixels() const {
    Renderer* r = Renderer::current();
    SDL_Texture* source = sdlTexture();
    if (!r || !source) return {};
    // Copy the stored region out unchanged (a plain copy is exact on every renderer), then
    // turn it upright on the CPU.
    Rect area = rootRegion();
    // The small margins absorb rounding in the matrix: a left edge of 9.9999 becomes 10, not 9,
    // and a right edge of 50.0001 becomes 50, not 51.
    int ax = static_cast<int>(std::floor(area.x + 0.01f)), ay = static_cast<int>(std::floor(area.y + 0.01f));
    int aw = static_cast<int>(std::ceil(area.right() - 0.01f)) - ax,
        ah = static_cast<int>(std::ceil(area.bottom() - 0.01f)) - ay;
    float s = scale();
    // The upright size of the result. For a turned region its sides are swapped against those of
    // the stored area.
    int w = static_cast<int>(std::lround(contentWidth_ * s));
    int h = static_cast<int>(std::lround(contentHeight_ * s));
    if (aw <= 0 || ah <= 0 || w <= 0 || h <= 0) return {};
    SDL_Texture* target =
        SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, aw, ah);
    if (!target) return {};
    SDL_Texture* previous = r->setTarget(target);
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(source, &blend);
    // With blending off and neutral colour and alpha factors, the stored values arrive unchanged,
    // alpha included.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_Rect from{ax, ay, aw, ah};
    SDL_RenderCopy(r->sdl(), source, &from, nullptr);
    SDL_SetTextureBlendMode(source, blend);
    // Has to come before the previous target is put back, since the copy lies in the temporary
    // one.
    Bitmap stored = r->readPixels();
    r->setTarget(previous);
    SDL_DestroyTexture(target);
    if (stored.isEmpty()) return {};

    Bitmap out(w, h);
    float nw = static_cast<float>(nativeWidth()), nh = static_cast<float>(nativeHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres, so rounding cannot slip into a neighbour. In an unturned
            // root of scale 2, column 3 samples content 1.75, which is native 3.5 and so column 3.
            Point uv = uvAt((x + 0.5f) / s, (y + 0.5f) / s);
            int sx = static_cast<int>(std::floor(uv.x * nw)) - ax;
            int sy = static_cast<int>(std::floor(uv.y * nh)) - ay;
            out.setPixel(x, y, stored.pixel(sx, sy));
        }
    return out;
}

std::shared_ptr<Texture> Texture::cachedVariant(int key) const {
    auto it = variants_.find(key);
    return it == variants_.end() ? nullptr : it->second;
}

// Replaces an earlier variant with the same key. A stored null reads back just like a missing one,
// and dispose drops them all.
void Texture::setCachedVariant(int key, std::shared_ptr<Texture> variant) const {
    variants_[key] = std::move(variant);
}

}  // namespace platform
