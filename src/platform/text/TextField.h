#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/text/TextLayout.h"

namespace platform {

class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
// None: a fixed box. Vertical: the width stays, the height follows the text. BothDirections:
// the box is the text's size, and lines break only at "\n".
enum class AutoSize { None, Vertical, BothDirections };

// A display object that shows a text in a registered font, in a box of the given width and
// height. The text is laid out (TextLayout) and drawn into a texture only when the text or
// its style changes; the colour is applied when drawing, so changing it costs nothing.
// Sizes and positions are in points; text is rendered at `renderScale()` pixels per point.
class TextField : public DisplayObject {
public:
    TextField(float width, float height, std::string text = {}, std::string font = {}, float size = 12,
              std::uint32_t color = 0x000000);
    ~TextField() override;
    static std::shared_ptr<TextField> create(float width, float height, std::string text = {},
                                             std::string font = {}, float size = 12,
                                             std::uint32_t color = 0x000000) {
        return std::make_shared<TextField>(width, height, std::move(text), std::move(font), size, color);
    }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    void setFont(std::string font);
    float fontSize() const { return size_; }
    void setFontSize(float size);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool underline() const { return underline_; }
    void setUnderline(bool on);
    // Extra space between lines, in points; negative draws them closer.
    float leading() const { return leading_; }
    void setLeading(float points);
    // A halo of `points` around every glyph in `rgb`, drawn under the text so that it reads on a
    // busy or bright picture; 0 points: none.
    float outline() const { return outline_; }
    std::uint32_t outlineColor() const { return outlineColor_; }
    void setOutline(std::uint32_t rgb, float points);
    // Shrink to fit: the font size is lowered until the text fits the box (on one line when
    // word wrap is off).
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);
    // The language whose line-breaking rules apply; empty: the default language.
    const std::string& language() const { return language_; }
    void setLanguage(std::string code);

    // The box. Setting width or height changes the box, not the scale.
    float fieldWidth() const;
    float fieldHeight() const;
    void setWidth(float w) override;
    void setHeight(float h) override;

    // The area the text covers, in the field's own space.
    Rect textBounds();
    // The font size actually used (smaller than fontSize() when shrunk to fit).
    float renderedFontSize();
    int lineCount();
    // The lines as laid out, for tests and measuring.
    const TextLayout& layout();

    // Lays out and renders now instead of at the next draw.
    void redraw();

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const RenderState& state) override;
    void dispose() override;

    // For every field without its own language; such fields already laid out lay out again by
    // the new language's rules when next measured or drawn.
    static void setDefaultLanguage(std::string code);
    static const std::string& defaultLanguage();
    // Pixels per point at which text is rendered (the stage's scale to the screen).
    static void setRenderScale(float scale);
    static float renderScale();
    // How many times fields have rendered a texture since the start (for tests).
    static std::uint64_t renderCount();

private:
    void invalidate();
    template <class T>
    void change(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        invalidate();
    }
    const std::string& effectiveLanguage() const;
    void ensureLayout() const;
    void ensureTexture();
    void makeOutline(const std::uint8_t* rgba, int width, int height, float scale);
    TextLayout layoutAt(float size) const;
    bool fits(const TextLayout& layout) const;

    std::string text_, font_, language_;
    float size_;
    std::uint32_t color_;
    mutable float boxWidth_, boxHeight_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    AutoSize autoSize_ = AutoSize::None;
    bool wordWrap_ = true;
    bool underline_ = false;
    bool autoScale_ = false;
    float leading_ = 0;
    float outline_ = 0;
    std::uint32_t outlineColor_ = 0x000000;

    mutable bool layoutDirty_ = true;
    mutable bool textureDirty_ = true;
    mutable TextLayout layout_;
    mutable std::string laidOutLanguage_;  // the language layout_ follows
    mutable float usedSize_ = 0;
    mutable Rect textRect_;  // where the block of lines lies in the field
    std::shared_ptr<Texture> texture_;
    Rect textureRect_;  // where the texture lies in the field
    std::shared_ptr<Texture> outlineTexture_;
    Rect outlineRect_;  // where the outline's texture lies in the field
};

}  // namespace platform
