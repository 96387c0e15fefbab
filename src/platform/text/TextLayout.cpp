#include "platform/text/TextLayout.h"

#include <SDL_ttf.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>

#include "platform/text/FontRegistry.h"
#include "platform/text/LineBreaker.h"

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The width of a line as drawn: by the game's glyph cache where it takes the line, else by the
// text library (with the font prepared for `script`).
int measurePixels(TTF_Font* font, const std::string& script, std::string_view text) {
    if (text.empty()) return 0;
    int cached = 0;
    if (FontRegistry::instance().glyphs().measure(font, text, script, cached)) return cached;
    std::string copy(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The width of a text from its glyphs' advances, without shaping: cheap, and close enough to
// choose where lines end. Each chosen line is then measured exactly.
int estimatePixels(TTF_Font* font, std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    FontRegistry& fonts = FontRegistry::instance();
    int32_t i = 0;
    int total = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;
        total += fonts.advance(font, static_cast<char32_t>(c));
    }
    return total;
}

// Greedy line filling of one paragraph at the breaks the language allows. A piece too wide
// for a line on its own is cut between characters; what is left of it starts the next line.
template <class Emit>
void wrapParagraph(std::string_view text, const std::string& language, const std::string& script,
                   int maxPixels, TTF_Font* font, Emit&& emit) {
    LineBreaker& breaker = LineBreaker::instance();
    const std::vector<std::size_t> breaks = breaker.lineBreaks(text, language);
    const std::size_t n = breaks.size();
    std::vector<int> full(n), trimmed(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::string_view segment = text.substr(k ? breaks[k - 1] : 0, breaks[k] - (k ? breaks[k - 1] : 0));
        full[k] = estimatePixels(font, segment);
        trimmed[k] = estimatePixels(font, trimRight(segment));
    }
    std::size_t startByte = 0;  // where the current line begins
    std::size_t first = 0;      // the first whole segment on it
    bool remainder = false;     // it begins with what was left of a cut segment
    int width = 0;              // estimated width of the line so far, blanks included
    std::size_t i = 0;
    // Emits the line up to the end of segment `upto - 1`, giving back segments while its
    // exact width is too large; returns the segment the next line begins with.
    auto flush = [&](std::size_t upto) {
        const std::size_t least = remainder ? first : first + 1;
        auto exactUpTo = [&](std::size_t end) {
            return measurePixels(font, script,
                                 trimRight(text.substr(startByte, breaks[end - 1] - startByte)));
        };
        int exact = exactUpTo(upto);
        while (upto > least && exact > maxPixels) exact = exactUpTo(--upto);
        emit(text.substr(startByte, breaks[upto - 1] - startByte), exact);
        startByte = breaks[upto - 1];
        first = upto;
        remainder = false;
        width = 0;
        return upto;
    };
    while (startByte < text.size()) {
        if (i == n) {  // the rest fits by estimate; its exact width may give segments back
            i = flush(n);
            continue;
        }
        if (width + trimmed[i] <= maxPixels) {
            width += full[i];
            ++i;
            continue;
        }
        if (i > first || remainder) {
            i = flush(i);
            continue;
        }
        // Segment i alone is too wide: cut it between characters.
        std::string_view piece = trimRight(text.substr(startByte, breaks[i] - startByte));
        const std::vector<std::size_t> chars = breaker.characterBreaks(piece, language);
        std::size_t cut = 0, lineFirst = 0, k = 0;
        int used = 0;
        while (k < chars.size()) {
            const std::size_t from = k ? chars[k - 1] : 0;
            const int w = estimatePixels(font, piece.substr(from, chars[k] - from));
            if (used + w <= maxPixels) {
                used += w;
                ++k;
                continue;
            }
            if (k == lineFirst) ++k;  // a character wider than the line stands alone
            std::size_t last = k;
            auto exactUpTo = [&](std::size_t end) {
                return measurePixels(font, script, piece.substr(cut, chars[end - 1] - cut));
            };
            int exact = exactUpTo(last);
            while (last > lineFirst + 1 && exact > maxPixels) exact = exactUpTo(--last);
            emit(piece.substr(cut, chars[last - 1] - cut), exact);
            cut = chars[last - 1];
            lineFirst = k = last;
            used = 0;
        }
        first = i + 1;
        if (cut < piece.size()) {
            startByte += cut;
            remainder = true;
            width = estimatePixels(font, text.substr(startByte, breaks[i] - startByte));
        } else {
            startByte = breaks[i];
            remainder = false;
            width = 0;
        }
        ++i;
    }
}

}  // namespace

void TextLayout::prepareFont(TTF_Font* font, const std::string& script) {
    if (!font) return;
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script.size() == 4 ? script.c_str() : "Zyyy");
}

float TextLayout::height() const {
    if (lines_.empty()) return 0;
    return lineHeight_ + lineStep() * float(lines_.size() - 1);
}

TextLayout TextLayout::build(std::string_view text, const Options& options) {
    TextLayout layout;
    layout.scale_ = options.scale > 0 ? options.scale : 1;
    layout.leading_ = options.leading;
    layout.pixelSize_ = std::max(1, static_cast<int>(std::lround(options.size * layout.scale_)));
    TTF_Font* font = FontRegistry::instance().font(options.font, layout.pixelSize_);
    layout.font_ = font;
    if (!font) return layout;
    const float scale = layout.scale_;
    layout.lineHeight_ = float(TTF_FontHeight(font)) / scale;
    layout.ascent_ = float(TTF_FontAscent(font)) / scale;

    const bool wrap = options.wordWrap && options.width > 0;
    const int maxPixels = static_cast<int>(std::floor(options.width * scale + 0.001f));

    // `pixels` is the piece's measured width when the caller has it already.
    auto emit = [&](std::string_view piece, const std::string& script, int pixels = -1) {
        Line line;
        std::string_view trimmed = trimRight(piece);
        line.text.assign(trimmed);
        line.script = script;
        line.width = float(pixels >= 0 ? pixels : measurePixels(font, script, trimmed)) / scale;
        layout.width_ = std::max(layout.width_, line.width);
        layout.lines_.push_back(std::move(line));
    };

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        const std::string script = LineBreaker::dominantScript(paragraph);
        prepareFont(font, script);

        if (!wrap || paragraph.empty())
            emit(paragraph, script);
        else
            wrapParagraph(paragraph, options.language, script, maxPixels, font,
                          [&](std::string_view piece, int pixels) { emit(piece, script, pixels); });
        if (end == text.size()) break;
        start = end + 1;
    }
    return layout;
}

}  // namespace platform
