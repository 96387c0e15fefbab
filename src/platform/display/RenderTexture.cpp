/*
 * Makes textures that serve as render targets and draws into them through the current renderer.
 * draw() and clear() both switch the target, do their work and put the previous target back, so
 * they can run in the middle of another drawing. Without a renderer or a texture they do nothing.
 */
#include "platform/display/RenderTexture.h"

#include <SDL.h>

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"

namespace platform {

std::shared_ptr<RenderTexture> RenderTexture::create(float width, float height, float scale) {
    Renderer* r = Renderer::current();
    if (!r || !SDL_RenderTargetSupported(r->sdl()) || !(scale > 0)) return nullptr;
    // Rounding up keeps a partly covered last pixel: 10.5 points at scale 1.5 make 15.75, so 16
    // pixels.
    int w = static_cast<int>(std::ceil(width * scale));
    int h = static_cast<int>(std::ceil(height * scale));
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::shared_ptr<RenderTexture> rt(new RenderTexture());
    rt->adoptSdlTexture(t, w, h, scale);
    // A new target's pixels are undefined until something is written to them.
    rt->clear();
    return rt;
}

void RenderTexture::draw(DisplayObject& object, std::optional<Matrix> matrix) {
    Renderer* r = Renderer::current();
    SDL_Texture* target = sdlTexture();
    if (!r || !target) return;
    dropVariants();
    SDL_Texture* previous = r->setTarget(target);
    RenderState parent;
    parent.matrix = Matrix::scaling(scale(), scale());
    if (object.hasVisibleArea()) {
        RenderState state = object.childState(parent);
        // Only the placement is replaced, and it is in points: a shift of 10 at scale 2 lands at
        // pixel 20.
        if (matrix) state.matrix = matrix->then(parent.matrix);
        object.render(*r, state);
    }
    r->flush();
    r->setTarget(previous);
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) {
    Renderer* r = Renderer::current();
    SDL_Texture* target = sdlTexture();
    if (!r || !target) return;
    dropVariants();
    SDL_Texture* previous = r->setTarget(target);
    r->clear(rgb, alpha);
    r->setTarget(previous);
}

}  // namespace platform
