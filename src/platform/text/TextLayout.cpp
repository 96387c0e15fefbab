#include "platform/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/text/FontRegistry.h"
#include "platform/text/LineBreaker.h"

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

int measurePixels(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    std::string copy(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return w;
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
    LineBreaker& breaker = LineBreaker::instance();

    auto emit = [&](std::string_view piece, const std::string& script) {
        Line line;
        std::string_view trimmed = trimRight(piece);
        line.text.assign(trimmed);
        line.script = script;
        line.width = float(measurePixels(font, trimmed)) / scale;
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

        if (!wrap || paragraph.empty()) {
            emit(paragraph, script);
        } else {
            const std::vector<std::size_t> breaks = breaker.lineBreaks(paragraph, options.language);
            std::size_t lineStart = 0;
            std::size_t lastFit = 0;  // 0: nothing fits yet on this line
            std::size_t i = 0;
            while (i < breaks.size()) {
                const std::size_t b = breaks[i];
                std::string_view candidate = trimRight(paragraph.substr(lineStart, b - lineStart));
                if (measurePixels(font, candidate) <= maxPixels) {
                    lastFit = b;
                    ++i;
                    continue;
                }
                if (lastFit > lineStart) {
                    emit(paragraph.substr(lineStart, lastFit - lineStart), script);
                    lineStart = lastFit;
                    continue;  // measure the same break again from the new line start
                }
                // One unbreakable piece wider than the line: cut it between characters; a
                // character wider than the line stands alone. What is left of the piece fits
                // and starts the next line.
                std::string_view piece = trimRight(paragraph.substr(lineStart, b - lineStart));
                const std::vector<std::size_t> chars = breaker.characterBreaks(piece, options.language);
                std::size_t cut = 0, fit = 0, k = 0;
                while (k < chars.size()) {
                    const std::size_t c = chars[k];
                    if (measurePixels(font, piece.substr(cut, c - cut)) <= maxPixels) {
                        fit = c;
                        ++k;
                        continue;
                    }
                    if (fit == cut) {
                        fit = c;
                        ++k;
                    }
                    emit(piece.substr(cut, fit - cut), script);
                    cut = fit;
                }
                lineStart = cut < piece.size() ? lineStart + cut : b;
                lastFit = b;
                ++i;
            }
            if (lineStart < paragraph.size()) emit(paragraph.substr(lineStart), script);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return layout;
}

}  // namespace platform
