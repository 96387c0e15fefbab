#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Rect.h"
#include "platform/display/Sprite.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform

namespace td::game::ui::tutorial {

// A tutorial caption: the text of a key on a soft background that reaches past the text on
// every side.
class TutorialText : public platform::Sprite {
public:
    static constexpr float ONE_LINE = 35;
    static constexpr float MARGIN = 60;
    static constexpr float WIDE_MARGIN = 84;
    // How far a caption's box stays in from the side of the screen.
    static constexpr float EDGE_MARGIN = 12;
    static constexpr std::uint32_t SIZE = 26;
    static constexpr std::uint32_t COLOR = 0xFFFFFF;

    TutorialText(std::uint32_t textType, float x, float y, std::uint32_t color, std::string label,
                 std::uint32_t size, float width, std::string align = "left");
    ~TutorialText() override;

    // A caption of several lines grows upward: one taller than a line moves up by the excess.
    static void adjustHeight(TutorialText& text);
    // A white battle caption on the battlefield's tutorial layer at (x + m, y), m the side offset
    // when positive, as wide as the rest of the visible width.
    static std::shared_ptr<TutorialText> createMapText(float x, float y, const std::string& label,
                                                       const std::string& align = "left",
                                                       bool bottom = false);
    static void placeMapText(TutorialText& text, float x, float y, bool bottom = false);
    // The visible width and the shift of battlefield captions for the current screen.
    static float mapWidth();
    static float mapShift();

    void changeLang();
    void setTextWidth(float width);
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::Image>& getBack() const { return back_; }
    // Where the background stands around the text, in the caption's space.
    const platform::Rect& getBackBounds() const { return backBounds_; }
    const std::string& getLabel() const { return label_; }
    void destroy();

private:
    void fitBack(float margin, bool round);

    std::string label_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<platform::Image> back_;
    platform::Rect backBounds_;
};

}  // namespace td::game::ui::tutorial
