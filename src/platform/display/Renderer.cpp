#include "platform/display/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/GreyFilter.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Texture.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
Renderer* currentRenderer = nullptr;

SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Auto:
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

int checkedIndex(int idx, int vertexCount) {
    return idx >= 0 && idx < vertexCount ? idx : 0;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The page cache: pages of at most PAGE_SIZE pixels a side, at most MAX_PAGES of them. Each copy
// has RING pixels of what lies around it in its atlas, and SPACE transparent pixels part the
// copies (and keep them from the page's edges). A page's picture holds only the columns and rows
// that what is packed on it needs: it starts an eighth of the page on each side, and a side
// doubles when a copy finds no room within it.
constexpr int PAGE_SIZE = 4096;
constexpr int MAX_PAGES = 2;
constexpr int PAGE_STEPS = 8;
constexpr int RING = 1;
constexpr int SPACE = 2;

// Generations of page caches, unique across renderers, so that a copy made by one never passes
// for a copy of another.
std::uint64_t nextPageGeneration() {
    static std::uint64_t last = 0;
    return ++last;
}

// Draws into a page with SDL alone for as long as it lives, then puts back the output, its clip
// and the draw colour. (SDL resets the viewport and the clip when the output changes.)
class OnPage {
public:
    OnPage(SDL_Renderer* sdl, SDL_Texture* page) : sdl_(sdl), previous_(SDL_GetRenderTarget(sdl)) {
        clipped_ = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
        SDL_RenderGetClipRect(sdl, &clip_);
        SDL_GetRenderDrawColor(sdl, &r_, &g_, &b_, &a_);
        ok_ = SDL_SetRenderTarget(sdl, page) == 0;
    }
    ~OnPage() {
        SDL_SetRenderTarget(sdl_, previous_);
        SDL_RenderSetClipRect(sdl_, clipped_ ? &clip_ : nullptr);
        SDL_SetRenderDrawColor(sdl_, r_, g_, b_, a_);
    }
    OnPage(const OnPage&) = delete;
    OnPage& operator=(const OnPage&) = delete;
    bool ok() const { return ok_; }

private:
    SDL_Renderer* sdl_;
    SDL_Texture* previous_;
    SDL_Rect clip_{};
    bool clipped_ = false;
    bool ok_ = false;
    Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0;
};
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, bool owned) : sdl_(renderer), owned_(owned) {
    if (!currentRenderer) currentRenderer = this;
    SDL_RendererInfo info;
    softwareRenderer_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    placed_.reserve(64);
    pageSize_ = PAGE_SIZE;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        // Zero: no limit.
        if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
        if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
    }
    pageLimit_ = renderer && SDL_RenderTargetSupported(renderer) ? MAX_PAGES : 0;
    pageGeneration_ = nextPageGeneration();
}

Renderer::~Renderer() {
    // The pages go first: regions drawn from them may hold on to them past this renderer.
    for (Page& page : pages_) page.texture->releaseGpu();
    pages_.clear();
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

Renderer* Renderer::current() {
    return currentRenderer;
}
void Renderer::setCurrent(Renderer* renderer) {
    currentRenderer = renderer;
}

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
    if (!drawsOutput()) return;
    SDL_SetRenderDrawColor(sdl_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, toByte(alpha));
    SDL_RenderClear(sdl_);
}

void Renderer::renderTree(DisplayObject& root, const Matrix& matrix) {
    if (pagesFull_) {
        flush();
        startPagesOver();
    }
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
    if (pagesFull_) startPagesOver();
    if (!surface_) SDL_RenderPresent(sdl_);
}

void Renderer::addQuad(const Texture* texture, const Point positions[4], const Point texCoords[4],
                       std::uint32_t color, float alpha, const RenderState& state, bool smoothing) {
    static const int quadIndices[6] = {0, 1, 2, 1, 3, 2};
    addTriangles(texture, positions, texCoords, 4, quadIndices, 6, &color, 1, alpha, state, smoothing);
}

void Renderer::addTriangles(const Texture* texture, const Point* positions, const Point* texCoords,
                            int vertexCount, const int* indices, int indexCount, const std::uint32_t* colors,
                            int colorCount, float alpha, const RenderState& state, bool smoothing) {
    if (vertexCount <= 0 || indexCount <= 0 || clippedAway_) return;
    const Texture* drawn = texture;
    std::shared_ptr<Texture> filtered;
    // The GPU picture drawn from, found once: the texture's own, its grey copy's or its page's.
    SDL_Texture* sdl = nullptr;
    if (texture) {
        sdl = texture->sdlTexture();
        if (!sdl) return;  // disposed
        if (state.filter) {
            filtered = state.filter->apply(*texture);
            if (filtered) {
                drawn = filtered.get();
                sdl = drawn->sdlTexture();
            }
        }
        if (paging_) {
            if (const Texture* copy = pagedCopy(*drawn, *texture)) {
                drawn = copy;
                sdl = copy->sdlTexture();
            }
        }
    }
    BatchKey key;
    key.texture = sdl;
    key.blend = state.blendMode == BlendMode::Auto ? BlendMode::Normal : state.blendMode;
    key.smoothing = key.texture ? smoothing : true;

    const Matrix& m = state.matrix;
    placed_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) placed_[i] = m.transform(positions[i]);
    // The whole pixels the triangles can touch; a drawable that cannot be placed is taken to
    // cover everything, so nothing moves past it.
    float x0 = placed_[0].x, x1 = x0, y0 = placed_[0].y, y1 = y0;
    for (const Point& p : placed_) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Box box{std::floor(x0), std::floor(y0), std::ceil(x1), std::ceil(y1)};
    if (!std::isfinite(box.l) || !std::isfinite(box.t) || !std::isfinite(box.r) || !std::isfinite(box.b)) {
        constexpr float huge = std::numeric_limits<float>::max();
        box = {-huge, -huge, huge, huge};
    }
    Batch& batch = batchFor(key, box);

    const int base = static_cast<int>(batch.vertices.size());
    const std::uint8_t a = toByte(alpha * state.alpha);
    for (int i = 0; i < vertexCount; ++i) {
        std::uint32_t c = colors[colorCount == 1 ? 0 : std::min(i, colorCount - 1)];
        if (state.filter) c = state.filter->applyToColor(c);
        Vertex v;
        v.x = placed_[i].x;
        v.y = placed_[i].y;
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
        batch.vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i)
        batch.indices.push_back(base + checkedIndex(indices[i], vertexCount));
}

Renderer::Batch& Renderer::batchFor(const BatchKey& key, const Box& box) {
    // Back from the newest batch: the first of the same key takes the drawable, unless a batch
    // passed on the way holds something it overlaps (that must stay beneath it). The walk gives
    // up after a few batches or drawables looked at, so that a crowd costs little to batch.
    constexpr int MAX_BATCHES = 8, MAX_BOXES = 64;
    int looked = 0;
    for (int i = batchCount_ - 1; i >= 0; --i) {
        Batch& b = batches_[i];
        if (b.key == key) {
            b.boxes.push_back(box);
            b.bounds = {std::min(b.bounds.l, box.l), std::min(b.bounds.t, box.t), std::max(b.bounds.r, box.r),
                        std::max(b.bounds.b, box.b)};
            return b;
        }
        if (!regrouping_ || batchCount_ - i > MAX_BATCHES) break;
        if (b.bounds.meets(box)) {
            looked += static_cast<int>(b.boxes.size());
            if (looked > MAX_BOXES ||
                std::any_of(b.boxes.begin(), b.boxes.end(), [&](const Box& o) { return o.meets(box); }))
                break;
        }
    }
    if (batchCount_ == static_cast<int>(batches_.size())) batches_.emplace_back();
    Batch& b = batches_[batchCount_++];
    b.key = key;
    b.vertices.clear();
    b.indices.clear();
    b.boxes.clear();
    b.boxes.push_back(box);
    b.bounds = box;
    return b;
}

void Renderer::setRegrouping(bool on) {
    flush();
    regrouping_ = on;
}

void Renderer::setSubmitting(bool on) {
    if (on == submitting_) return;
    flush();
    freePages();
    submitting_ = on;
}

void Renderer::setPaging(bool on) {
    flush();
    if (!on) freePages();
    paging_ = on;
    pagingFailed_ = false;
}

void Renderer::resetPages() {
    flush();
    freePages();
    pagingFailed_ = false;
}

const Texture* Renderer::pagedCopy(const Texture& t, const Texture& source) {
    if (t.pagedGeneration_ == pageGeneration_) return t.paged_.get();
    if (source.isRoot() || pageLimit_ == 0 || pagingFailed_) return nullptr;
    // From here on the answer holds for this generation: a copy, or none.
    t.pagedGeneration_ = pageGeneration_;
    t.paged_.reset();
    const Texture& root = t.root();
    if (root.renderer_ != this || source.root().renderer_ != this ||
        dynamic_cast<const RenderTexture*>(&source.root()))
        return nullptr;
    // The whole root pixels holding the stored content, as Texture::readPixels takes them.
    const Rect area = t.rootRegion();
    const int sx = static_cast<int>(std::floor(area.x + 0.01f)),
              sy = static_cast<int>(std::floor(area.y + 0.01f));
    const int sw = static_cast<int>(std::ceil(area.right() - 0.01f)) - sx,
              sh = static_cast<int>(std::ceil(area.bottom() - 0.01f)) - sy;
    // A picture larger than a page's first step is drawn alone in any case: it stays off the pages.
    if (sw <= 0 || sh <= 0 || sw > pageSize_ / 2 || sh > pageSize_ / 2 ||
        std::int64_t{sw} * sh > std::int64_t{pageStep()} * pageStep())
        return nullptr;

    const int placeWidth = sw + 2 * RING + SPACE, placeHeight = sh + 2 * RING + SPACE;
    std::optional<PagePacker::Place> at;
    std::size_t index = 0;
    int width = 0, rows = 0;  // the size of the page's picture that holds the copy
    for (; index < pages_.size() && !at; ++index)
        at = findPlace(pages_[index], placeWidth, placeHeight, width, rows);
    if (!at && static_cast<int>(pages_.size()) < pageLimit_ && addPage()) {
        index = pages_.size();
        at = findPlace(pages_.back(), placeWidth, placeHeight, width, rows);
    }
    if (!at) {
        pagesFull_ = true;
        return nullptr;
    }
    Page& page = pages_[index - 1];
    if (submitting_ && (width > page.texture->nativeWidth_ || rows > page.texture->nativeHeight_) &&
        !growPage(page, width, rows)) {
        pagingFailed_ = true;
        return nullptr;
    }
    if (submitting_) page.packer.widen(width - SPACE);
    at = page.packer.place(placeWidth, placeHeight);
    const int dx = SPACE + RING + at->x, dy = SPACE + RING + at->y;  // where the content goes
    const int nw = root.nativeWidth_, nh = root.nativeHeight_;
    if (submitting_ && !copyToPage(page.texture->sdl_, root.sdl_, {sx, sy, sw, sh}, nw, nh, dx, dy)) {
        log::warn("display", std::string("cannot copy a picture onto a page of the picture cache, drawing "
                                         "pictures from their atlases from now on: ") +
                                 SDL_GetError());
        pagingFailed_ = true;
        return nullptr;
    }
    ++pageCopies_;
    std::shared_ptr<Texture> copy(new Texture());
    copy->root_ = page.texture;
    copy->contentWidth_ = t.contentWidth_;
    copy->contentHeight_ = t.contentHeight_;
    copy->rotated_ = t.rotated_;
    copy->frame_ = t.frame_;
    copy->regionScale_ = t.scale();
    // Root coordinates -> root pixels -> the copy's place on the page -> page coordinates.
    const float across = page.texture->contentWidth_, down = page.texture->contentHeight_;
    const Matrix rootToPage(static_cast<float>(nw) / across, 0, 0, static_cast<float>(nh) / down,
                            static_cast<float>(dx - sx) / across, static_cast<float>(dy - sy) / down);
    copy->contentToRootUv_ = t.contentToRootUv_.then(rootToPage);
    page.copies.push_back(copy);
    t.paged_ = std::move(copy);
    return t.paged_.get();
}

std::int64_t Renderer::pageBytes() const {
    std::int64_t bytes = 0;
    for (const Page& page : pages_)
        bytes += std::int64_t{4} * page.texture->nativeWidth_ * page.texture->nativeHeight_;
    return bytes;
}

int Renderer::pageStep() const {
    return std::max(pageSize_ / PAGE_STEPS, 1);
}

bool Renderer::addPage() {
    // Nothing is drawn into or from a page while nothing is submitted: a stand-in of a pixel
    // serves to tell the pages apart.
    const int width = submitting_ ? pageStep() : 1;
    const int height = submitting_ ? pageStep() : 1;
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        log::warn("display", "cannot make a page for the picture cache, keeping " +
                                 std::to_string(pages_.size()) + ": " + SDL_GetError());
        pageLimit_ = static_cast<int>(pages_.size());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    clearPage(t);
    std::shared_ptr<Texture> page(new Texture());
    page->sdl_ = t;
    page->renderer_ = this;
    page->nativeWidth_ = width;
    page->nativeHeight_ = height;
    page->contentWidth_ = static_cast<float>(submitting_ ? width : pageSize_);
    page->contentHeight_ = static_cast<float>(submitting_ ? height : pageSize_);
    page->contentToRootUv_ = Matrix::scaling(1.0f / page->contentWidth_, 1.0f / page->contentHeight_);
    registerTexture(page.get());
    // A stand-in page is as wide as a page from the start; a real one widens as it fills.
    pages_.push_back(
        {std::move(page), PagePacker(pageSize_ - SPACE, (submitting_ ? width : pageSize_) - SPACE), {}});
    return true;
}

std::optional<PagePacker::Place> Renderer::findPlace(const Page& page, int placeWidth, int placeHeight,
                                                     int& width, int& rows) const {
    if (!submitting_) {
        width = rows = pageSize_;
        return page.packer.find(placeWidth, placeHeight, page.packer.width());
    }
    // The page's picture as it is, or made wider, taller or both (each side doubling from where
    // it is): whichever holds the copy in the fewest pixels, the narrowest of equals.
    const int across = page.texture->nativeWidth_, down = page.texture->nativeHeight_;
    std::optional<PagePacker::Place> best;
    std::int64_t bestArea = 0;
    for (int w = across;; w = std::min(w * 2, pageSize_)) {
        if (auto at = page.packer.find(placeWidth, placeHeight, w - SPACE)) {
            const int need = SPACE + at->y + placeHeight;
            int h = down;
            while (h < need && h < pageSize_) h = std::min(h * 2, pageSize_);
            const std::int64_t area = std::int64_t{w} * h;
            if (need <= h && (!best || area < bestArea)) {
                best = at;
                bestArea = area;
                width = w;
                rows = h;
            }
        }
        if (w >= pageSize_) break;
    }
    return best;
}

bool Renderer::growPage(Page& page, int width, int rows) {
    Texture& picture = *page.texture;
    const int beforeWidth = picture.nativeWidth_, before = picture.nativeHeight_;
    SDL_Texture* taller =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, rows);
    if (!taller) {
        log::warn("display", std::string("cannot make a page of the picture cache larger, drawing pictures "
                                         "from their atlases from now on: ") +
                                 SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(taller, SDL_BLENDMODE_BLEND);
    // What has been collected so far draws from the page as it was.
    flush();
    clearPage(taller);
    bool copied = false;
    {
        OnPage on(sdl_, taller);
        if (on.ok()) {
            SDL_SetTextureBlendMode(picture.sdl_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(picture.sdl_, SDL_ScaleModeNearest);
            const SDL_Rect all{0, 0, beforeWidth, before};
            copied = SDL_RenderCopy(sdl_, picture.sdl_, &all, &all) == 0;
        }
    }
    if (!copied) {
        log::warn("display", std::string("cannot copy a page of the picture cache onto a larger one, drawing "
                                         "pictures from their atlases from now on: ") +
                                 SDL_GetError());
        SDL_DestroyTexture(taller);
        return false;
    }
    SDL_DestroyTexture(picture.sdl_);
    picture.sdl_ = taller;
    picture.nativeWidth_ = width;
    picture.nativeHeight_ = rows;
    picture.contentWidth_ = static_cast<float>(width);
    picture.contentHeight_ = static_cast<float>(rows);
    picture.contentToRootUv_ = Matrix::scaling(1.0f / picture.contentWidth_, 1.0f / picture.contentHeight_);
    // The copies keep their places; their coordinates follow the page's new size.
    const Matrix rescale = Matrix::scaling(static_cast<float>(beforeWidth) / static_cast<float>(width),
                                           static_cast<float>(before) / static_cast<float>(rows));
    std::erase_if(page.copies, [](const std::weak_ptr<Texture>& copy) { return copy.expired(); });
    for (const auto& weak : page.copies)
        if (auto copy = weak.lock()) copy->contentToRootUv_ = copy->contentToRootUv_.then(rescale);
    return true;
}

bool Renderer::copyToPage(SDL_Texture* page, SDL_Texture* source, const SDL_Rect& region, int nw, int nh,
                          int x, int y) {
    // The region with a ring of what lies around it, as far as the picture reaches; past the
    // picture's edges the edge pixels again, as sampling a texture clamps there. Only what lies
    // inside the picture is taken: a region reaching past it keeps the rest transparent.
    const int l = std::max(region.x - RING, 0), t = std::max(region.y - RING, 0);
    const int r = std::min(region.x + region.w + RING, nw), b = std::min(region.y + region.h + RING, nh);
    if (r <= l || b <= t) return true;
    const bool left = region.x == 0, top = region.y == 0;
    const bool right = region.x + region.w == nw, bottom = region.y + region.h == nh;
    struct Piece {
        SDL_Rect from;
        int x, y;  // where the piece's first pixel goes, in source pixels relative to the region
    };
    Piece pieces[9];
    int count = 0;
    pieces[count++] = {{l, t, r - l, b - t}, l - region.x, t - region.y};
    if (top) pieces[count++] = {{l, 0, r - l, 1}, l - region.x, -1};
    if (bottom) pieces[count++] = {{l, nh - 1, r - l, 1}, l - region.x, region.h};
    if (left) pieces[count++] = {{0, t, 1, b - t}, -1, t - region.y};
    if (right) pieces[count++] = {{nw - 1, t, 1, b - t}, region.w, t - region.y};
    if (top && left) pieces[count++] = {{0, 0, 1, 1}, -1, -1};
    if (top && right) pieces[count++] = {{nw - 1, 0, 1, 1}, region.w, -1};
    if (bottom && left) pieces[count++] = {{0, nh - 1, 1, 1}, -1, region.h};
    if (bottom && right) pieces[count++] = {{nw - 1, nh - 1, 1, 1}, region.w, region.h};

    OnPage on(sdl_, page);
    if (!on.ok()) return false;
    // Exactly as stored: no blending, no smoothing, no tint.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureScaleMode(source, &scale);
    SDL_GetTextureColorMod(source, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(source, &ca);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    bool copied = true;
    for (int i = 0; i < count && copied; ++i) {
        const Piece& p = pieces[i];
        const SDL_Rect to{x + p.x, y + p.y, p.from.w, p.from.h};
        copied = SDL_RenderCopy(sdl_, source, &p.from, &to) == 0;
    }
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureScaleMode(source, scale);
    SDL_SetTextureColorMod(source, cr, cg, cb);
    SDL_SetTextureAlphaMod(source, ca);
    return copied;
}

void Renderer::clearPage(SDL_Texture* page) {
    OnPage on(sdl_, page);
    if (!on.ok()) return;
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
}

void Renderer::startPagesOver() {
    pageGeneration_ = nextPageGeneration();
    pagesFull_ = false;
    for (Page& page : pages_) {
        page.packer.clear();
        page.copies.clear();
        clearPage(page.texture->sdl_);
    }
}

void Renderer::freePages() {
    for (Page& page : pages_) page.texture->releaseGpu();
    pages_.clear();
    pageGeneration_ = nextPageGeneration();
    pagesFull_ = false;
    if (sdl_ && SDL_RenderTargetSupported(sdl_)) pageLimit_ = MAX_PAGES;
}

void Renderer::flush() {
    const bool drawn = batchCount_ > 0 && drawsOutput();
    for (int i = 0; i < batchCount_; ++i) {
        if (batches_[i].vertices.empty()) continue;
        ++drawCalls_;
        if (submitting_ && drawn) submit(batches_[i]);
    }
    batchCount_ = 0;
}

bool Renderer::drawsOutput() const {
    return screenDrawn_ || SDL_GetRenderTarget(sdl_) != nullptr;
}

void Renderer::setScreenDrawn(bool on, std::function<void()> redraw) {
    flush();
    screenDrawn_ = on;
    redraw_ = std::move(redraw);
}

void Renderer::submit(const Batch& batch) {
    SDL_Texture* tex = batch.key.texture;
    SDL_BlendMode blend = toSdl(batch.key.blend);
    if (tex) {
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureScaleMode(tex, batch.key.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, blend);
    }
    if (softwareRenderer_)
        submitSoftware(batch);
    else
        submitGeometry(batch, batch.indices.data(), static_cast<int>(batch.indices.size()));
}

void Renderer::submitGeometry(const Batch& batch, const int* indices, int count) {
    if (count <= 0) return;
    const Vertex& v0 = batch.vertices.front();
    SDL_RenderGeometryRaw(sdl_, batch.key.texture, &v0.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v0.r), sizeof(Vertex), &v0.u, sizeof(Vertex),
                          static_cast<int>(batch.vertices.size()), indices, count, sizeof(int));
}

bool Renderer::matchCopy(const Batch& batch, const int* k, QuadCopy& out) const {
    SDL_Texture* tex = batch.key.texture;
    const std::vector<Vertex>& vertices = batch.vertices;
    // Four distinct corners of an upright rectangle, split along a diagonal.
    int corners[4];
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        bool seen = false;
        for (int j = 0; j < n; ++j) seen = seen || corners[j] == k[i];
        if (!seen) {
            if (n == 4) return false;
            corners[n++] = k[i];
        }
    }
    if (n != 4) return false;
    // Two triangles sharing an edge; with four corners of a rectangle that edge is a diagonal.
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j < 6; ++j)
            if (k[i] == k[j]) ++shared;
    if (shared != 2) return false;
    const Vertex& first = vertices[corners[0]];
    float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
    for (int c : corners) {
        const Vertex& v = vertices[c];
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
        if (v.r != first.r || v.g != first.g || v.b != first.b || v.a != first.a) return false;
    }
    if (!(x1 > x0) || !(y1 > y0)) return false;
    const Vertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [right][bottom]
    for (int c : corners) {
        const Vertex& v = vertices[c];
        int right = v.x == x1 ? 1 : (v.x == x0 ? 0 : -1);
        int bottom = v.y == y1 ? 1 : (v.y == y0 ? 0 : -1);
        if (right < 0 || bottom < 0 || at[right][bottom]) return false;
        at[right][bottom] = &v;
    }
    // The software renderer cuts a copy's place down to whole pixels, its corner and its size
    // each on their own, which leaves a pixel-wide gap between pieces that meet at a fraction
    // (the pieces of a stretched frame). Rounded edges are shared by neighbours and cover the
    // pixels whose centres lie inside, as triangles do.
    float l = std::round(x0), t = std::round(y0), r = std::round(x1), b = std::round(y1);
    out.dst = {l, t, r - l, b - t};
    out.r = first.r;
    out.g = first.g;
    out.b = first.b;
    out.a = first.a;
    if (!tex) return true;
    const Vertex &tl = *at[0][0], &tr = *at[1][0], &bl = *at[0][1], &br = *at[1][1];
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    auto texel = [](float t, int size) { return static_cast<int>(std::lround(t * size)); };
    bool upright = tl.u == bl.u && tr.u == br.u && tl.v == tr.v && bl.v == br.v;
    bool turned = tl.u == tr.u && bl.u == br.u && tl.v == bl.v && tr.v == br.v;
    if (!upright && !turned) return false;
    float u0 = std::min({tl.u, tr.u, bl.u}), u1 = std::max({tl.u, tr.u, bl.u});
    float v0 = std::min({tl.v, tr.v, bl.v}), v1 = std::max({tl.v, tr.v, bl.v});
    int sx = texel(u0, tw), sy = texel(v0, th);
    out.src = {sx, sy, texel(u1, tw) - sx, texel(v1, th) - sy};
    out.angle = 0;
    out.flip = SDL_FLIP_NONE;
    if (upright) {
        if (tl.u > tr.u) out.flip |= SDL_FLIP_HORIZONTAL;
        if (tl.v > bl.v) out.flip |= SDL_FLIP_VERTICAL;
        return true;
    }
    // A quarter turn: the source's width runs down the screen. SDL turns the copy about the
    // centre of `dst`, so `dst` holds the turned size around the same centre.
    float cx = out.dst.x + out.dst.w / 2, cy = out.dst.y + out.dst.h / 2;
    out.dst = {cx - out.dst.h / 2, cy - out.dst.w / 2, out.dst.h, out.dst.w};
    // Where the texture's first corner (u0, v0) lies on screen decides the turn: SDL turning
    // clockwise puts it at the top-right, anticlockwise at the bottom-left; the other two
    // corners are those turns mirrored.
    if (tr.u == u0 && tr.v == v0) {
        out.angle = 90;
    } else if (bl.u == u0 && bl.v == v0) {
        out.angle = -90;
    } else if (tl.u == u0 && tl.v == v0) {
        out.angle = 90;
        out.flip = SDL_FLIP_VERTICAL;
    } else {
        out.angle = -90;
        out.flip = SDL_FLIP_VERTICAL;
    }
    return true;
}

void Renderer::submitCopy(SDL_Texture* tex, const QuadCopy& q) {
    if (!tex) {
        SDL_SetRenderDrawColor(sdl_, q.r, q.g, q.b, q.a);
        SDL_RenderFillRectF(sdl_, &q.dst);
        return;
    }
    if (q.src.w <= 0 || q.src.h <= 0) return;  // nothing of the texture to show
    SDL_SetTextureColorMod(tex, q.r, q.g, q.b);
    SDL_SetTextureAlphaMod(tex, q.a);
    SDL_RenderCopyExF(sdl_, tex, &q.src, &q.dst, q.angle, nullptr, static_cast<SDL_RendererFlip>(q.flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

void Renderer::submitSoftware(const Batch& batch) {
    // SDL's software renderer samples textured triangles coarsely (whole texels, off by up to
    // one), so upright rectangles, nearly everything a frame holds, go out as exact copies and
    // only the rest as triangles, in their original order.
    SDL_Texture* tex = batch.key.texture;
    SDL_SetRenderDrawBlendMode(sdl_, toSdl(batch.key.blend));
    pending_.clear();
    const std::vector<int>& indices = batch.indices;
    const int count = static_cast<int>(indices.size());
    int i = 0;
    QuadCopy quad;
    while (i < count) {
        if (i + 6 <= count && matchCopy(batch, &indices[i], quad)) {
            submitGeometry(batch, pending_.data(), static_cast<int>(pending_.size()));
            pending_.clear();
            submitCopy(tex, quad);
            i += 6;
            continue;
        }
        pending_.insert(pending_.end(), indices.begin() + i, indices.begin() + std::min(i + 3, count));
        i += 3;
    }
    submitGeometry(batch, pending_.data(), static_cast<int>(pending_.size()));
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
    if (!screenDrawn_ && redraw_ && !SDL_GetRenderTarget(sdl_)) {
        screenDrawn_ = true;
        redraw_();
        flush();
        screenDrawn_ = false;
    }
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

void Renderer::registerTexture(Texture* texture) {
    textures_.insert(texture);
}
void Renderer::unregisterTexture(Texture* texture) {
    textures_.erase(texture);
}

}  // namespace platform
