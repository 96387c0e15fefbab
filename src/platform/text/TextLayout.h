#pragma once

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The lines of one text in one font: "\n" starts a new line, and with word wrap on a line
// breaks where the language allows (LineBreaker) so that it fits the width; a word wider than
// the width is cut between characters. Shaped and measured by HarfBuzz: through the game's
// glyph cache (GlyphCache) for the lines it takes, through SDL_ttf for the others.
// Sizes are in points; `scale` is pixels per point of the font used.
class TextLayout {
public:
    struct Options {
        std::string font;
        float size = 12;
        bool wordWrap = true;
        float width = 0;    // the wrap width; 0 or less: no limit
        float leading = 0;  // extra space between lines (may be negative)
        std::string language;
        float scale = 1;
    };
    struct Line {
        std::string text;    // trailing blanks removed
        std::string script;  // ISO 15924 code used for shaping, "" for none
        float width = 0;
    };

    // An empty layout when the font is not registered.
    static TextLayout build(std::string_view text, const Options& options);

    const std::vector<Line>& lines() const { return lines_; }
    bool hasFont() const { return font_ != nullptr; }
    TTF_Font* font() const { return font_; }
    int pixelSize() const { return pixelSize_; }
    float scale() const { return scale_; }
    float lineHeight() const { return lineHeight_; }
    float lineStep() const { return lineHeight_ + leading_; }  // top of one line to the next
    float ascent() const { return ascent_; }
    // The size of the block of lines.
    float width() const { return width_; }
    float height() const;

    // Sets the font up for one line's shaping (script, direction); used when drawing it.
    static void prepareFont(TTF_Font* font, const std::string& script);

private:
    std::vector<Line> lines_;
    TTF_Font* font_ = nullptr;
    int pixelSize_ = 0;
    float scale_ = 1;
    float lineHeight_ = 0;
    float leading_ = 0;
    float ascent_ = 0;
    float width_ = 0;
};

}  // namespace platform
