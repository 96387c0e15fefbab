#include "platform/display/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/display/Renderer.h"

namespace platform {

Texture::Texture() = default;

Texture::~Texture() {
    releaseGpu();
}

void Texture::releaseGpu() {
    if (sdl_) {
        if (renderer_) SDL_DestroyTexture(sdl_);
        sdl_ = nullptr;
    }
    if (renderer_) {
        renderer_->unregisterTexture(this);
        renderer_ = nullptr;
    }
}

void Texture::adoptSdlTexture(SDL_Texture* texture, int width, int height, float scale) {
    renderer_ = Renderer::current();
    sdl_ = texture;
    nativeWidth_ = width;
    nativeHeight_ = height;
    scale_ = scale > 0 ? scale : 1.0f;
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

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const std::uint8_t* rgba, float scale) {
    Renderer* r = Renderer::current();
    if (!r || width <= 0 || height <= 0 || !rgba) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::shared_ptr<Texture> tex(new Texture());
    tex->adoptSdlTexture(t, width, height, scale);
    return tex;
}

std::shared_ptr<Texture> Texture::fromBitmap(const Bitmap& bitmap, float scale) {
    if (bitmap.isEmpty()) return nullptr;
    return fromPixels(bitmap.width(), bitmap.height(), bitmap.rgba().data(), scale);
}

namespace {
std::shared_ptr<Texture> fromSurface(SDL_Surface* loaded, std::string* error, const std::string& what) {
    if (!loaded) {
        setError(error, "cannot read " + what + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setError(error, "cannot convert " + what + ": " + SDL_GetError());
        return nullptr;
    }
    Bitmap b(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::size_t>(rgba->w) * 4,
                  b.rgba().data() + static_cast<std::size_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    auto t = Texture::fromBitmap(b);
    if (!t)
        setError(error, "cannot make a texture of " + what + (Renderer::current() ? "" : ": no renderer"));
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
    return fromSurface(IMG_Load_RW(rw, 1), error, path);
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) {
        setError(error, SDL_GetError());
        return nullptr;
    }
    return fromSurface(IMG_Load_RW(rw, 1), error, "picture data");
}

std::shared_ptr<Texture> Texture::region(std::shared_ptr<Texture> parent, const Rect& r, bool rotated,
                                         std::optional<Rect> frame) {
    if (!parent) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->root_ = parent->isRoot() ? parent : parent->root_;
    t->rotated_ = rotated != parent->rotated_;
    t->contentWidth_ = rotated ? r.height : r.width;
    t->contentHeight_ = rotated ? r.width : r.height;
    // Content point -> the parent's content point. Stored turned clockwise: the picture's
    // top-left corner lies at the region's top-right corner.
    Matrix local = rotated ? Matrix(0, 1, -1, 0, r.x + r.width, r.y) : Matrix::translation(r.x, r.y);
    t->contentToRootUv_ = local.then(parent->contentToRootUv_);
    if (frame && frame->width > 0 && frame->height > 0) t->frame_ = frame;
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

Rect Texture::rootRegion() const {
    Rect n = contentToRootUv_.transformBounds({0, 0, contentWidth_, contentHeight_});
    float w = static_cast<float>(nativeWidth()), h = static_cast<float>(nativeHeight());
    return {n.x * w, n.y * h, n.width * w, n.height * h};
}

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
    int ax = static_cast<int>(std::floor(area.x + 0.01f)), ay = static_cast<int>(std::floor(area.y + 0.01f));
    int aw = static_cast<int>(std::ceil(area.right() - 0.01f)) - ax,
        ah = static_cast<int>(std::ceil(area.bottom() - 0.01f)) - ay;
    float s = scale();
    int w = static_cast<int>(std::lround(contentWidth_ * s));
    int h = static_cast<int>(std::lround(contentHeight_ * s));
    if (aw <= 0 || ah <= 0 || w <= 0 || h <= 0) return {};
    SDL_Texture* target =
        SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, aw, ah);
    if (!target) return {};
    SDL_Texture* previous = r->setTarget(target);
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_Rect from{ax, ay, aw, ah};
    SDL_RenderCopy(r->sdl(), source, &from, nullptr);
    SDL_SetTextureBlendMode(source, blend);
    Bitmap stored = r->readPixels();
    r->setTarget(previous);
    SDL_DestroyTexture(target);
    if (stored.isEmpty()) return {};

    Bitmap out(w, h);
    float nw = static_cast<float>(nativeWidth()), nh = static_cast<float>(nativeHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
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

void Texture::setCachedVariant(int key, std::shared_ptr<Texture> variant) const {
    variants_[key] = std::move(variant);
}

}  // namespace platform
