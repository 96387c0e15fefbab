#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/PagePacker.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"
#include "platform/display/RenderState.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

class DisplayObject;
class Texture;

// Draws the scene graph through SDL_RenderGeometry. Drawables hand their triangles to the
// renderer, which collects those sharing texture, blend mode and smoothing into one batch and
// sends each batch in a single call.
//
// A drawable whose texture differs from the batch before it joins the latest batch of its own
// texture when nothing drawn since that batch began overlaps it (a test of whole-pixel bounding
// rectangles): drawing order only shows where pictures overlap, so the picture is the same while
// depth-sorted scenes mixing atlases need a call per atlas rather than one per change of texture.
// Clipping, a change of target and read-back send what was collected first.
//
// What still breaks batches is that a battlefield draws from a dozen atlases, its pictures
// overlapping in depth order. So the renderer draws regions of atlas pictures from copies on a
// few shared pages of its own (the page cache): the first time a region is drawn, its stored
// pixels are copied exactly, as stored, onto a free place of a page, with a pixel of what lies
// around it in its atlas (so that smoothing takes in at its edges what it would from the atlas:
// the pieces of a picture cut up in an atlas meet without a seam) and transparent space between
// copies (so that it never takes in another copy); from then on the region is drawn from there.
// A page's picture is only as wide and as tall as what is packed on it needs (an eighth of the
// page on each side, each doubled as often as needed, whichever way holds a new copy in the
// fewest pixels): the copies on it are kept where they are and sampled at the same points.
// Pictures from several atlases then share a texture and a batch. Root pictures are not paged,
// nor regions of render textures, whose pixels change, nor regions larger in area than a page's
// first step (an eighth of a page each way: a picture that large is drawn alone in any case, and
// its copy would only spend the page's pixels); the
// grey copy a filter makes of a paged region is paged too. When the pages are full, a region
// that finds no room is drawn from its own atlas that frame, and the cache starts over at the
// next frame. Copying switches the output to the page and back with SDL alone, so the batches
// being collected stay as they are; the clip is put back after.
//
// One renderer is current at a time (Application sets it, tests make a headless one);
// textures are created on it.
class Renderer {
public:
    // Wraps an SDL renderer; with `owned` it is destroyed with this object.
    explicit Renderer(SDL_Renderer* renderer, bool owned = false);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A software renderer drawing into an offscreen picture of the given size; needs no
    // window or video driver. Becomes current.
    static std::unique_ptr<Renderer> createHeadless(int width, int height);

    static Renderer* current();
    static void setCurrent(Renderer* renderer);

    SDL_Renderer* sdl() const { return sdl_; }
    // Size of the current output (the window, or the bound render texture) in pixels.
    int outputWidth() const;
    int outputHeight() const;

    // Clears the current output to a colour 0xRRGGBB and alpha.
    void clear(std::uint32_t rgb = 0, float alpha = 1.0f);
    // Draws `root` and its subtree; `matrix` maps the root's parent space to output pixels.
    void renderTree(DisplayObject& root, const Matrix& matrix = {});
    // Draws one object (with subtree) as its parent would: its own state combined into `parent`.
    void renderObject(DisplayObject& object, const RenderState& parent);
    // Shows the frame (a no-op for the headless renderer).
    void present();

    // --- for drawables ---------------------------------------------------------------------
    // Adds triangles in the drawable's space; `state.matrix` maps them to output pixels.
    // `texCoords` are points of the texture's stored content (see Texture::uvAt); `texture`
    // nullptr draws solid colours and ignores them. A disposed texture draws nothing.
    // Colours are 0xRRGGBB per vertex (or one for all when `colorCount` is 1), multiplied by
    // `alpha` times state.alpha. A filter in `state` applies to texture and colours.
    void addTriangles(const Texture* texture, const Point* positions, const Point* texCoords, int vertexCount,
                      const int* indices, int indexCount, const std::uint32_t* colors, int colorCount,
                      float alpha, const RenderState& state, bool smoothing);
    // A quad: corners top-left, top-right, bottom-left, bottom-right.
    void addQuad(const Texture* texture, const Point positions[4], const Point texCoords[4],
                 std::uint32_t color, float alpha, const RenderState& state, bool smoothing);
    // Sends the batch being collected.
    void flush();

    // Clipping in output pixels; nested clips intersect. Flushes first.
    void pushClip(const Rect& outputRect);
    void popClip();

    // Number of draw calls sent (or, with submitting off, that would have been sent).
    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }
    void setDrawCallCount(int n) { drawCalls_ = n; }
    // With submitting off, batches are built and counted but not handed to SDL, and the page
    // cache places pictures on stand-in pages without copying pixels. A change flushes first
    // and empties the page cache.
    void setSubmitting(bool on);
    bool submitting() const { return submitting_; }
    // With screen drawing off, what is drawn to the screen (the default output, not a render
    // texture) is built, batched, counted and paged as usual, but neither cleared nor handed to
    // SDL: a headless run whose frames nobody looks at. Reading the screen's pixels then calls
    // `redraw` first, with drawing on, so the pixels read show the scene as it stands. On by
    // default; a change flushes first.
    void setScreenDrawn(bool on, std::function<void()> redraw = {});
    bool screenDrawn() const { return screenDrawn_; }
    // With regrouping off, a batch breaks at every change of texture, blend mode or smoothing,
    // strictly in drawing order (for comparison; on by default). Flushes first.
    void setRegrouping(bool on);
    bool regrouping() const { return regrouping_; }
    // With paging off, every picture is drawn from its own texture (for comparison; on by
    // default). Flushes first; turning it off frees the pages.
    void setPaging(bool on);
    bool paging() const { return paging_; }
    // Drops every copy and frees the pages, for when the GPU has lost the pixels of render
    // targets. Flushes first.
    void resetPages();
    // The pages in use, and the copies made onto them so far (counted, like draw calls, with
    // submitting off too, when no pixels are copied).
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageCopies() const { return pageCopies_; }
    // The bytes the pages' pictures hold.
    std::int64_t pageBytes() const;

    // The current output's pixels (the back buffer, or the bound render texture); see
    // setScreenDrawn.
    Bitmap readPixels();

    // Binds a target texture (nullptr: the default output). Flushes first. Returns the
    // previous target.
    SDL_Texture* setTarget(SDL_Texture* target);

    // Texture bookkeeping: textures made on this renderer are told when it goes.
    void registerTexture(Texture* texture);
    void unregisterTexture(Texture* texture);

private:
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    struct BatchKey {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool smoothing = true;
        bool operator==(const BatchKey&) const = default;
    };
    // Whole output pixels a drawable may touch: [l, r) x [t, b).
    struct Box {
        float l = 0, t = 0, r = 0, b = 0;
        bool meets(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    };
    struct Batch {
        BatchKey key;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<Box> boxes;  // one per drawable in the batch
        Box bounds;              // of all of them
    };
    struct QuadCopy {
        SDL_FRect dst;
        SDL_Rect src;
        int flip = 0;
        double angle = 0;
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    void applyClip();
    // Batches and clears reach SDL: screen drawing is on, or a render texture is the output.
    bool drawsOutput() const;
    Batch& batchFor(const BatchKey& key, const Box& box);
    void submit(const Batch& batch);
    void submitGeometry(const Batch& batch, const int* indices, int count);
    void submitSoftware(const Batch& batch);
    bool matchCopy(const Batch& batch, const int* triangles, QuadCopy& out) const;
    void submitCopy(SDL_Texture* texture, const QuadCopy& quad);

    struct Page {
        std::shared_ptr<Texture> texture;
        PagePacker packer;
        std::vector<std::weak_ptr<Texture>> copies;  // made on it this generation
    };
    // The copy of `texture` on a page to draw in its place, or nullptr to draw it as it is.
    // `source` is the picture asked for: `texture` itself, or the one it is a filter's copy of,
    // and decides whether it is paged.
    const Texture* pagedCopy(const Texture& texture, const Texture& source);
    bool addPage();
    // The rows a page's picture starts with.
    int pageStep() const;
    // Where a `placeWidth` x `placeHeight` place would go on `page`, and the size its picture
    // must then have (`width` x `rows`, at least its present one); nothing when it has no room.
    std::optional<PagePacker::Place> findPlace(const Page& page, int placeWidth, int placeHeight, int& width,
                                               int& rows) const;
    // Makes the page's picture `width` x `rows`, keeping what it holds where it is. Flushes first.
    bool growPage(Page& page, int width, int rows);
    // Copies `region` of a `nw` x `nh` picture onto `page`, its first pixel at (x, y).
    bool copyToPage(SDL_Texture* page, SDL_Texture* source, const SDL_Rect& region, int nw, int nh, int x,
                    int y);
    void clearPage(SDL_Texture* page);
    // A new generation over the same pages, emptied.
    void startPagesOver();
    // A new generation without pages; frees their GPU pictures.
    void freePages();

    SDL_Renderer* sdl_ = nullptr;
    bool owned_ = false;
    SDL_Surface* surface_ = nullptr;  // headless output
    // The batches being collected are the first batchCount_; the rest keep their storage for
    // the next frames.
    std::vector<Batch> batches_;
    int batchCount_ = 0;
    std::vector<Point> placed_;  // a drawable's corners in output pixels, while it is added
    std::vector<int> pending_;   // the software renderer's run of triangles
    int drawCalls_ = 0;
    bool submitting_ = true;
    bool screenDrawn_ = true;
    std::function<void()> redraw_;
    bool regrouping_ = true;
    std::vector<Rect> clips_;
    bool clippedAway_ = false;       // the current clip is empty: nothing draws
    bool softwareRenderer_ = false;  // SDL software renderer: see submitSoftware
    std::unordered_set<Texture*> textures_;
    // The page cache.
    std::vector<Page> pages_;
    int pageSize_ = 0;
    int pageLimit_ = 0;  // 0 where the renderer cannot draw into textures
    std::uint64_t pageGeneration_ = 0;
    int pageCopies_ = 0;
    bool paging_ = true;
    bool pagesFull_ = false;     // a region found no room: start over at the next frame
    bool pagingFailed_ = false;  // a copy failed: new regions are drawn from their atlases
};

}  // namespace platform
