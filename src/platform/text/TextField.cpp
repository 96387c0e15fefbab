/*
 * Lays out a text in a box and draws it as one white texture tinted at draw time, with an optional
 * halo behind it. Work is put off: setters mark state stale, ensureLayout() fits and places the
 * text, and ensureTexture() turns the placed lines into pixels, which render() then draws. The
 * layout has to come first, because it sets the rectangle that the texture is cut to and
 * positioned by. Sizes are kept in points and multiplied by the shared render scale to reach
 * pixels. Getters that depend on measured text run the layout themselves, so they may be called at
 * any time.
 */
#include "platform/text/TextField.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/GlyphCache.h"

namespace platform {

namespace {

std::string& defaultLanguageRef() {
    static std::string language = "en";
    return language;
}
float g_renderScale = 1.0f;
// Counts textures built with visible area, not draws; a field drawn again from its kept texture
// adds nothing.
std::uint64_t g_renderCount = 0;
constexpr float kEpsilon = 0.01f;

// With 100 of space and 60 used, centre gives 20 and end gives 40. The result is negative when the
// text is larger than its space, and ensureTexture() relies on that to find the part to cut. The
// alignment enums are cast to this int, so their values must keep this order.
float alignOffset(float space, float used, int align /*0 start, 1 centre, 2 end*/) {
    if (align == 1) return (space - used) / 2;
    if (align == 2) return space - used;
    return 0;
}

}  // namespace

TextField::TextField(float width, float height, std::string text, std::string font, float size,
                     std::uint32_t color)
    : text_(std::move(text)),
      font_(std::move(font)),
      size_(size),
      color_(color & 0xFFFFFF),
      boxWidth_(std::max(0.0f, width)),
      boxHeight_(std::max(0.0f, height)) {}

TextField::~TextField() {
    if (texture_) texture_->dispose();
    if (outlineTexture_) outlineTexture_->dispose();
}

void TextField::invalidate() {
    layoutDirty_ = textureDirty_ = true;
}

void TextField::setText(std::string text) {
    change(text_, std::move(text));
}
void TextField::setFont(std::string font) {
    change(font_, std::move(font));
}
void TextField::setFontSize(float size) {
    change(size_, std::move(size));
}
void TextField::setHAlign(HAlign a) {
    change(hAlign_, std::move(a));
}
void TextField::setVAlign(VAlign a) {
    change(vAlign_, std::move(a));
}
void TextField::setAutoSize(AutoSize a) {
    change(autoSize_, std::move(a));
}
void TextField::setWordWrap(bool on) {
    change(wordWrap_, std::move(on));
}
void TextField::setUnderline(bool on) {
    change(underline_, std::move(on));
}
void TextField::setLeading(float points) {
    change(leading_, std::move(points));
}
void TextField::setAutoScale(bool on) {
    change(autoScale_, std::move(on));
}
void TextField::setLanguage(std::string code) {
    change(language_, std::move(code));
}

float TextField::fieldWidth() const {
    ensureLayout();
    return boxWidth_;
}

float TextField::fieldHeight() const {
    ensureLayout();
    return boxHeight_;
}

// Under BothDirections boxWidth_ holds a measured width, so an equal value does not show that
// nothing changed. The next layout overwrites whatever is stored here in that mode.
void TextField::setWidth(float w) {
    w = std::max(0.0f, w);
    if (w == boxWidth_ && autoSize_ != AutoSize::BothDirections) return;
    boxWidth_ = w;
    invalidate();
}

// The height is measured in both auto-sizing modes, so only a fixed box may skip an equal value.
void TextField::setHeight(float h) {
    h = std::max(0.0f, h);
    if (h == boxHeight_ && autoSize_ == AutoSize::None) return;
    boxHeight_ = h;
    invalidate();
}

// Takes the size as a parameter so that ensureLayout() can try smaller ones without touching
// size_, the size that was asked for. A box that grows in both directions gives no width to wrap
// against, hence no wrapping.
TextLayout TextField::layoutAt(float size) const {
    TextLayout::Options options;
    options.font = font_;
    options.size = size;
    options.wordWrap = wordWrap_ && autoSize_ != AutoSize::BothDirections;
    options.width = autoSize_ == AutoSize::BothDirections ? 0 : boxWidth_;
    options.leading = leading_;
    options.language = effectiveLanguage();
    options.scale = g_renderScale;
    return TextLayout::build(text_, options);
}

// A box side of 0 sets no limit, and the height limits only a fixed box, since the other modes
// take their height from the text. The epsilon absorbs float error: a width of 100.005 still fits
// in 100.
bool TextField::fits(const TextLayout& layout) const {
    if (boxWidth_ > 0 && layout.width() > boxWidth_ + kEpsilon) return false;
    if (autoSize_ == AutoSize::None && boxHeight_ > 0 && layout.height() > boxHeight_ + kEpsilon)
        return false;
    return true;
}

const std::string& TextField::effectiveLanguage() const {
    return language_.empty() ? defaultLanguageRef() : language_;
}

// Const because getters such as fieldWidth() need it; what it writes is derived state, including
// the box sides that auto-sizing measures.
void TextField::ensureLayout() const {
    // A change of the default language lays out again the fields that follow it.
    if (!layoutDirty_ && effectiveLanguage() == laidOutLanguage_) return;
    laidOutLanguage_ = effectiveLanguage();
    float size = size_;
    layout_ = layoutAt(size);
    if (autoScale_ && autoSize_ != AutoSize::BothDirections) {
        // Each pass lays the whole text out again one point smaller, with the last step clamped:
        // 2.5, 1.5, 1. At 1 the loop stops even if the text still overflows, and without a font it
        // does not run, as shrinking could not help.
        while (size > 1 && layout_.hasFont() && !fits(layout_)) {
            size = std::max(1.0f, size - 1);
            layout_ = layoutAt(size);
        }
    }
    usedSize_ = size;
    // The box has to take its measured size before the alignment below, which then finds no spare
    // space along a measured side.
    if (autoSize_ == AutoSize::BothDirections) {
        boxWidth_ = layout_.width();
        boxHeight_ = layout_.height();
    } else if (autoSize_ == AutoSize::Vertical) {
        boxHeight_ = layout_.height();
    }
    const float w = layout_.width();
    const float h = layout_.height();
    // The offset is rounded in pixels and turned back into points, so the text starts on a whole
    // pixel of the field: at scale 2, 10.3 becomes 20.6, then 21, then 10.5.
    textRect_ = Rect(
        std::round(alignOffset(boxWidth_, w, static_cast<int>(hAlign_)) * g_renderScale) / g_renderScale,
        std::round(alignOffset(boxHeight_, h, static_cast<int>(vAlign_)) * g_renderScale) / g_renderScale, w,
        h);
    layoutDirty_ = false;
    textureDirty_ = true;
}

Rect TextField::textBounds() {
    ensureLayout();
    return textRect_;
}

float TextField::renderedFontSize() {
    ensureLayout();
    return usedSize_;
}

int TextField::lineCount() {
    ensureLayout();
    return static_cast<int>(layout_.lines().size());
}

const TextLayout& TextField::layout() {
    ensureLayout();
    return layout_;
}

void TextField::ensureTexture() {
    ensureLayout();
    // Without a renderer nothing can be made yet; the field stays due for its next draw.
    if (!textureDirty_ || !Renderer::current()) return;
    // Cleared before the early return below, so a text without a font or lines is not tried again
    // at every draw. The old textures are dropped first, so such a field shows nothing rather than
    // its former text.
    textureDirty_ = false;
    if (texture_) texture_->dispose();
    texture_.reset();
    if (outlineTexture_) outlineTexture_->dispose();
    outlineTexture_.reset();
    TTF_Font* font = layout_.font();
    if (!font || layout_.lines().empty()) return;
    const float scale = layout_.scale();

    // Every line's coverage; the colour is applied when drawing. The game's glyph cache draws
    // the lines it takes, the text library the others (and all of an underlined text).
    struct Drawn {
        SDL_Surface* surface = nullptr;  // the text library's picture (ARGB, coverage in alpha)
        LineCoverage own;                // or the glyph cache's
        int x = 0, y = 0, width = 0, height = 0;
        // The cache's rows are packed, one byte a pixel, while a surface's rows are `pitch` bytes
        // apart and may be padded.
        const std::uint8_t* row(int r) const {
            if (!surface) return own.pixels.data() + static_cast<std::size_t>(r) * width;
            return static_cast<const std::uint8_t*>(surface->pixels) + r * surface->pitch;
        }
    };
    std::vector<Drawn> drawn;
    drawn.reserve(layout_.lines().size());
    int blockRight = 0, blockBottom = 0;
    GlyphCache& glyphs = FontRegistry::instance().glyphs();
    TTF_SetFontStyle(font, underline_ ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout_.lines().size(); ++i) {
        const auto& line = layout_.lines()[i];
        // An empty line draws nothing but still counts in `i`, so the lines after it keep their
        // place.
        if (line.text.empty()) continue;
        Drawn d;
        // A false return hands the line to the text library; true with a width of 0 means that
        // there is nothing to draw.
        if (!underline_ && glyphs.draw(font, line.text, line.script, d.own)) {
            if (d.own.width == 0) continue;
            d.width = d.own.width;
            d.height = d.own.height;
        } else {
            TextLayout::prepareFont(font, line.script);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.text.c_str(), white);
            if (!s) continue;
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s
                                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            // A failed conversion leaves argb null, which also differs from s, so the source is
            // freed in that case too.
            if (argb != s) SDL_FreeSurface(s);
            if (!argb) continue;
            SDL_LockSurface(argb);
            d.surface = argb;
            d.width = argb->w;
            d.height = argb->h;
        }
        // This aligns the line within the text block; textRect_ has already aligned the block
        // within the box. In a block 100 wide at scale 2, a centred line of 60 starts at pixel 40.
        d.x = static_cast<int>(
            std::lround(alignOffset(layout_.width(), line.width, static_cast<int>(hAlign_)) * scale));
        // Rounded from the line's index rather than added up, so errors do not build: a step of
        // 10.4 at scale 1 gives 0, 10, 21, where adding rounded steps would give 20.
        d.y = static_cast<int>(std::lround(float(i) * layout_.lineStep() * scale));
        blockRight = std::max(blockRight, d.x + d.width);
        blockBottom = std::max(blockBottom, d.y + d.height);
        drawn.push_back(std::move(d));
    }
    // The style belongs to the TTF_Font itself, so an underline left on would show in whatever is
    // drawn next with that font.
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);

    // The part of the block to keep: all of it, or what lies inside a fixed box.
    int left = 0, top = 0, right = blockRight, bottom = blockBottom;
    // A negative line step puts later lines above the first, so the block may begin below 0.
    for (const auto& d : drawn) top = std::min(top, d.y);
    // Moves the box's edges into the block's own pixels. At scale 1, a centred text 140 wide in a
    // box of 100 has ox = -20, so left is 20 and right is 120: the middle 100 pixels stay.
    if (autoSize_ == AutoSize::None) {
        const int ox = static_cast<int>(std::lround(textRect_.x * scale));
        const int oy = static_cast<int>(std::lround(textRect_.y * scale));
        if (boxWidth_ > 0) {
            left = std::max(left, -ox);
            right = std::min(right, static_cast<int>(std::ceil(boxWidth_ * scale)) - ox);
        }
        if (boxHeight_ > 0) {
            top = std::max(top, -oy);
            bottom = std::min(bottom, static_cast<int>(std::ceil(boxHeight_ * scale)) - oy);
        }
    }
    const int width = right - left, height = bottom - top;
    if (width > 0 && height > 0) {
        // White pixels (R, G, B 255) taking the lines' coverage as their alpha, in one buffer
        // filled once.
        const std::uint8_t clearWhite[4] = {255, 255, 255, 0};
        // Copied byte by byte so that memory reads R, G, B, A on either byte order; on a
        // little-endian machine the word is 0x00FFFFFF.
        std::uint32_t fill = 0;
        std::memcpy(&fill, clearWhite, sizeof fill);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, fill);
        std::uint8_t* rgba = reinterpret_cast<std::uint8_t*>(pixels.data());
        for (const auto& d : drawn) {
            // The part of the line that lies inside the block kept.
            const int fromX = std::max(0, left - d.x), toX = std::min(d.width, width + left - d.x);
            const int fromY = std::max(0, top - d.y), toY = std::min(d.height, height + top - d.y);
            for (int sy = fromY; sy < toY; ++sy) {
                const std::size_t at = static_cast<std::size_t>(d.y + sy - top) * width + (d.x - left);
                const std::uint8_t* row = d.row(sy);
                // Overlapping lines (negative leading) keep the stronger coverage.
                if constexpr (std::endian::native == std::endian::little) {
                    // The alpha is the high byte of every word, above the same white: the larger
                    // word has the larger alpha.
                    std::uint32_t* out = pixels.data() + at;
                    // OR-ing with `fill` turns the surface's colour bits white and leaves its
                    // alpha: coverage 0x80 becomes 0x80FFFFFF, which beats 0x40FFFFFF.
                    if (d.surface) {
                        const auto* argb = reinterpret_cast<const std::uint32_t*>(row);
                        for (int sx = fromX; sx < toX; ++sx) out[sx] = std::max(out[sx], argb[sx] | fill);
                    } else {
                        for (int sx = fromX; sx < toX; ++sx)
                            out[sx] = std::max(out[sx], (std::uint32_t(row[sx]) << 24) | fill);
                    }
                } else {
                    std::uint8_t* out = rgba + at * 4 + 3;
                    for (int sx = fromX; sx < toX; ++sx) {
                        const std::uint8_t a =
                            d.surface ? static_cast<std::uint8_t>(
                                            reinterpret_cast<const std::uint32_t*>(row)[sx] >> 24)
                                      : row[sx];
                        out[sx * 4] = std::max(out[sx * 4], a);
                    }
                }
            }
        }
        texture_ = Texture::fromPixels(width, height, rgba, scale);
        // The cut-away left and top move the rectangle by the same amount in points, so the
        // remaining glyphs stay where the layout put them.
        textureRect_ = Rect(textRect_.x + float(left) / scale, textRect_.y + float(top) / scale,
                            float(width) / scale, float(height) / scale);
        // Has to follow textureRect_, from which makeOutline() derives its own rectangle, and
        // needs the pixel buffer, which ends with this block.
        if (outline_ > 0) makeOutline(rgba, width, height, scale);
        ++g_renderCount;
    }
    // The surfaces stay locked and owned by `drawn` until here, also when nothing was left to
    // show; a return added between the line loop and this one would leak them.
    for (auto& d : drawn)
        if (d.surface) {
            SDL_UnlockSurface(d.surface);
            SDL_FreeSurface(d.surface);
        }
}

void TextField::makeOutline(const std::uint8_t* rgba, int width, int height, float scale) {
    // The glyphs' coverage grown by the outline's radius, with a soft rim one pixel wide.
    const float radius = outline_ * scale;
    // One pixel beyond the rounded-up radius leaves room for the soft rim on every side: a radius
    // of 2 gives a pad of 3, and a picture 10 wide grows to 16.
    const int pad = static_cast<int>(std::ceil(radius)) + 1;
    const int ow = width + 2 * pad, oh = height + 2 * pad;
    // Filled with 255 to make the colour white; the alpha of every pixel is written below.
    std::vector<std::uint8_t> halo(static_cast<std::size_t>(ow) * oh * 4, 255);
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disc;
    for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx) {
            // The weight falls from 1 to 0 across one pixel centred on the radius. For a radius of
            // 2, distance 1 weighs 1, distance 2 weighs 0.5 and distance 3 weighs 0 and is left
            // out.
            const float weight = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.f, 1.f);
            if (weight > 0) disc.push_back({dx, dy, weight});
        }
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            float a = 0;
            for (const Offset& o : disc) {
                const int sx = x - pad + o.dx, sy = y - pad + o.dy;
                if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                // Takes the strongest weighted neighbour, not a sum, so the result stays within
                // 255 and the search can stop once it gets there.
                a = std::max(a, o.weight * rgba[(static_cast<std::size_t>(sy) * width + sx) * 4 + 3]);
                if (a >= 255) break;
            }
            halo[(static_cast<std::size_t>(y) * ow + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a));
        }
    outlineTexture_ = Texture::fromPixels(ow, oh, halo.data(), scale);
    // Shifted out by the pad, so that the halo's pixels line up with the glyphs' own.
    outlineRect_ = Rect(textureRect_.x - float(pad) / scale, textureRect_.y - float(pad) / scale,
                        float(ow) / scale, float(oh) / scale);
}

void TextField::redraw() {
    ensureTexture();
}

// The bounds are those of the box, not of the glyphs, so an overflowing text or an outline does
// not widen them.
Rect TextField::getBounds(const DisplayObject* targetSpace) const {
    ensureLayout();
    Matrix m = getTransformationMatrix(targetSpace);
    return m.transformBounds(Rect(0, 0, boxWidth_, boxHeight_));
}

void TextField::render(Renderer& renderer, const RenderState& state) {
    ensureTexture();
    if (!texture_ || texture_->isDisposed()) return;
    // The text lands on whole screen pixels: a field placed between two pixels would draw
    // its glyphs filtered across both and blurred. Only an unturned field can be snapped.
    RenderState snapped = state;
    Matrix& m = snapped.matrix;
    // Rounds where the texture's corner lands, not the field's origin: a corner at 10.3 moves the
    // whole matrix by -0.3. The halo is drawn with the same matrix and so keeps its place relative
    // to the glyphs.
    if (m.b == 0 && m.c == 0) {
        const Point corner = m.transform(Point(textureRect_.x, textureRect_.y));
        m.tx += std::round(corner.x) - corner.x;
        m.ty += std::round(corner.y) - corner.y;
    }
    // Corners run top left, top right, bottom left, bottom right, and both arrays must keep the
    // same order.
    const auto draw = [&](Texture& texture, const Rect& r, std::uint32_t color) {
        const Point positions[4] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
        const float w = texture.width(), h = texture.height();
        const Point content[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        renderer.addQuad(&texture, positions, content, color, 1.0f, snapped, true);
    };
    // The halo also covers the area under the glyphs, so it has to be drawn before them.
    if (outline_ > 0 && outlineTexture_ && !outlineTexture_->isDisposed())
        draw(*outlineTexture_, outlineRect_, outlineColor_);
    draw(*texture_, textureRect_, color_);
}

// The colour is stored directly because the halo is white and tinted when drawn; only the width
// alters its pixels.
void TextField::setOutline(std::uint32_t rgb, float points) {
    outlineColor_ = rgb & 0xFFFFFF;
    change(outline_, std::max(0.f, points));
}

void TextField::dispose() {
    if (texture_) texture_->dispose();
    texture_.reset();
    if (outlineTexture_) outlineTexture_->dispose();
    outlineTexture_.reset();
    // Leaves the texture due again, so a later draw can rebuild it from the layout, which is not
    // dropped here.
    textureDirty_ = true;
    DisplayObject::dispose();
}

// Fields need no notice: ensureLayout() compares the language it last used with the current one.
void TextField::setDefaultLanguage(std::string code) {
    defaultLanguageRef() = std::move(code);
}
const std::string& TextField::defaultLanguage() {
    return defaultLanguageRef();
}
void TextField::setRenderScale(float scale) {
    // Zero, negative and NaN all become 1, as the layout divides by this scale.
    g_renderScale = scale > 0 ? scale : 1.0f;
}
float TextField::renderScale() {
    return g_renderScale;
}
std::uint64_t TextField::renderCount() {
    return g_renderCount;
}

}  // namespace platform
