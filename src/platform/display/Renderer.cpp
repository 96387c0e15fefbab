#include "platform/display/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/GreyFilter.h"
#include "platform/display/Texture.h"

namespace platform {

namespace {
Renderer* currentRenderer = nullptr;

SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Auto:
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, bool owned) : sdl_(renderer), owned_(owned) {
    if (!currentRenderer) currentRenderer = this;
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() {
    // SDL frees every texture of a renderer with it; the textures must not try again.
    for (Texture* t : textures_) {
        t->sdl_ = nullptr;
        t->renderer_ = nullptr;
    }
    textures_.clear();
    if (currentRenderer == this) currentRenderer = nullptr;
    if (owned_ && sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto r = std::make_unique<Renderer>(sdl, true);
    r->surface_ = surface;
    setCurrent(r.get());
    return r;
}

Renderer* Renderer::current() { return currentRenderer; }
void Renderer::setCurrent(Renderer* renderer) { currentRenderer = renderer; }

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return h;
}

void Renderer::clear(std::uint32_t rgb, float alpha) {
    flush();
    SDL_SetRenderDrawColor(sdl_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, toByte(alpha));
    SDL_RenderClear(sdl_);
}

void Renderer::renderTree(DisplayObject& root, const Matrix& matrix) {
    RenderState parent;
    parent.matrix = matrix;
    renderObject(root, parent);
    flush();
}

void Renderer::renderObject(DisplayObject& object, const RenderState& parent) {
    if (!object.hasVisibleArea()) return;
    object.render(*this, object.childState(parent));
}

void Renderer::present() {
    flush();
    if (!surface_) SDL_RenderPresent(sdl_);
}

void Renderer::addQuad(const Texture* texture, const Point positions[4], const Point texCoords[4],
                       std::uint32_t color, float alpha, const RenderState& state, bool smoothing) {
    static const int quadIndices[6] = {0, 1, 2, 1, 3, 2};
    addTriangles(texture, positions, texCoords, 4, quadIndices, 6, &color, 1, alpha, state, smoothing);
}

void Renderer::addTriangles(const Texture* texture, const Point* positions, const Point* texCoords, int vertexCount,
                            const int* indices, int indexCount, const std::uint32_t* colors, int colorCount,
                            float alpha, const RenderState& state, bool smoothing) {
    if (vertexCount <= 0 || indexCount <= 0 || clippedAway_) return;
    const Texture* drawn = texture;
    std::shared_ptr<Texture> filtered;
    if (texture) {
        if (!texture->sdlTexture()) return;  // disposed
        if (state.filter) {
            filtered = state.filter->apply(*texture);
            if (filtered) drawn = filtered.get();
        }
    }
    BatchKey key;
    key.texture = drawn ? drawn->sdlTexture() : nullptr;
    key.blend = state.blendMode == BlendMode::Auto ? BlendMode::Normal : state.blendMode;
    key.smoothing = key.texture ? smoothing : true;
    if (!(key == key_) && !vertices_.empty()) flush();
    key_ = key;

    const int base = static_cast<int>(vertices_.size());
    const std::uint8_t a = toByte(alpha * state.alpha);
    const Matrix& m = state.matrix;
    for (int i = 0; i < vertexCount; ++i) {
        std::uint32_t c = colors[colorCount == 1 ? 0 : std::min(i, colorCount - 1)];
        if (state.filter) c = state.filter->applyToColor(c);
        Vertex v;
        Point p = m.transform(positions[i]);
        v.x = p.x;
        v.y = p.y;
        v.r = (c >> 16) & 0xFF;
        v.g = (c >> 8) & 0xFF;
        v.b = c & 0xFF;
        v.a = a;
        if (drawn) {
            Point uv = drawn->uvAt(texCoords[i].x, texCoords[i].y);
            v.u = uv.x;
            v.v = uv.y;
        } else {
            v.u = v.v = 0;
        }
        vertices_.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) {
        int idx = indices[i];
        if (idx < 0 || idx >= vertexCount) idx = 0;
        indices_.push_back(base + idx);
    }
}

void Renderer::flush() {
    if (vertices_.empty()) return;
    ++drawCalls_;
    if (submitting_) {
        SDL_Texture* tex = key_.texture;
        SDL_BlendMode blend = toSdl(key_.blend);
        if (tex) {
            SDL_SetTextureBlendMode(tex, blend);
            SDL_SetTextureScaleMode(tex, key_.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, blend);
        }
        const Vertex& v0 = vertices_.front();
        SDL_RenderGeometryRaw(sdl_, tex, &v0.x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v0.r),
                              sizeof(Vertex), &v0.u, sizeof(Vertex), static_cast<int>(vertices_.size()),
                              indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
    }
    vertices_.clear();
    indices_.clear();
}

void Renderer::pushClip(const Rect& r) {
    flush();
    Rect clip = clips_.empty() ? r : clips_.back().intersection(r);
    clips_.push_back(clip);
    applyClip();
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    clippedAway_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    int l = static_cast<int>(std::lround(c.x)), t = static_cast<int>(std::lround(c.y));
    int rr = static_cast<int>(std::lround(c.right())), b = static_cast<int>(std::lround(c.bottom()));
    if (rr <= l || b <= t) {
        clippedAway_ = true;
        return;
    }
    SDL_Rect rect{l, t, rr - l, b - t};
    SDL_RenderSetClipRect(sdl_, &rect);
}

Bitmap Renderer::readPixels() {
    flush();
    int w = outputWidth(), h = outputHeight();
    if (w <= 0 || h <= 0) return {};
    Bitmap b(w, h);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, b.rgba().data(), w * 4) != 0) return {};
    return b;
}

SDL_Texture* Renderer::setTarget(SDL_Texture* target) {
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, target);
    if (target) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        clippedAway_ = false;
    } else {
        applyClip();
    }
    return previous;
}

void Renderer::registerTexture(Texture* texture) { textures_.insert(texture); }
void Renderer::unregisterTexture(Texture* texture) { textures_.erase(texture); }

}  // namespace platform
