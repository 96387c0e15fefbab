#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform::file {
class MappedFile;
}

namespace platform {

// The coverage of one drawn line, 0 to 255 a pixel, row after row.
struct LineCoverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The game's own store of glyphs, and the line drawer that reads it.
//
// The text library keeps 256 glyphs per font, in slots picked by the low byte of the glyph's
// index: the few thousand glyphs of a large script keep pushing one another out, and a
// paragraph of Chinese loads and renders the same glyphs again and again. This store keeps
// each glyph of a font at a size once (its metrics, its advance and its coverage bitmap) and
// draws whole lines from it, laying them out exactly as the text library does (shaped by
// HarfBuzz, so advances, kerning and ligatures come out the same, glyphs rendered by FreeType
// with the same settings), so that a line looks the same pixel for pixel whichever draws it.
//
// It takes lines that need no shaping beyond advances, kerning and substitutions: Latin,
// Greek, Cyrillic, Armenian, Georgian, Chinese, Japanese, Korean syllables and the common
// signs. Lines with combining marks, with a script whose shaping reorders or attaches its
// letters (Thai, Arabic, Devanagari, ...), with format controls, in a colour or bitmap font,
// or with a glyph the store cannot render as an outline are left to the text library
// (`measure` and `draw` return false for them).
//
// The store is bounded: past `budget` bytes the glyphs used longest ago go (never those of
// the line being drawn). A font's glyphs go with the font (`detach`).
class GlyphCache {
public:
    static constexpr std::size_t kDefaultBudget = 4u << 20;

    explicit GlyphCache(std::size_t budget = kDefaultBudget);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // A font opened from `bytes` (face `faceIndex`) at `pixelSize`; nothing is read until the
    // font is first measured or drawn here.
    void attach(TTF_Font* font, std::shared_ptr<const file::MappedFile> bytes, int faceIndex, int pixelSize);
    // Lets the font's glyphs go (and its face, when no other size of it is left).
    void detach(TTF_Font* font);

    // The width of a line as the text library measures it (TTF_SizeUTF8), `script` being the
    // ISO 15924 code its shaping follows ("" for none). False when the line is not this
    // store's to measure.
    bool measure(TTF_Font* font, std::string_view line, const std::string& script, int& width);
    // The line's picture as the text library renders it (TTF_RenderUTF8_Blended's alpha):
    // `out.width` 0 when the line has no width, as the library then draws nothing. False when
    // the line is not this store's to draw.
    bool draw(TTF_Font* font, std::string_view line, const std::string& script, LineCoverage& out);

    // Whether a line needs more shaping than this store lays out.
    static bool needsShaping(std::string_view line);

    // Off, every line goes to the text library (for comparing the two).
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // What the kept glyphs take (bitmaps and entries), how many there are, the bound on the
    // first, and how many lines this store has drawn (for tests and measuring).
    std::size_t bytes() const;
    std::size_t glyphCount() const;
    std::size_t budget() const;
    void setBudget(std::size_t bytes);
    std::uint64_t drawnLines() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    bool enabled_ = true;
};

}  // namespace platform
