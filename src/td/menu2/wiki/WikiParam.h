#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/LayoutGroup.h"

namespace platform {
class Button;
class Image;
class NineSliceImage;
class Sprite;
class TextField;
}  // namespace platform

namespace td::menu2::wiki {

// One statistic row of the encyclopedia and the battle's info window: an icon that shows an
// explanatory bubble while it is pressed, a value, an optional green bonus and a unit label.
// The owner sets every value, and sets them again after a language change.
class WikiParam : public platform::LayoutGroup {
public:
    static constexpr float DEFAULT_WIDTH = 117;

    explicit WikiParam(std::uint32_t textType, float width = DEFAULT_WIDTH);
    ~WikiParam() override;

    // A number in its shortest decimal form ("45", "0.3", "2.5").
    void setParam(std::string_view imageLabel, double valueNum, const std::string& textText,
                  std::string_view hintLabel);
    // Any value text; `textText` is a display text, `hintLabel` a text key. Clears the bonus and
    // shows the row.
    void setTextParam(std::string_view imageLabel, const std::string& valueText, const std::string& textText,
                      std::string_view hintLabel, bool valueWordWrap = false);
    // As setParam, with "+" and the bonus in green after the value when the bonus is above 0.
    void setParamWithBonus(std::string_view imageLabel, double valueNum, double bonusNum,
                           const std::string& textText, std::string_view hintLabel);
    // Hiding also empties the texts; a setter fills them again.
    void setVisibility(bool visible);
    std::uint32_t getValueWidth() const;
    // Where the last text of the row ends; the height of the icon's plate.
    float getContentWidth() const;
    float getRowHeight() const { return rowHeight_; }
    void showHint();
    void hideHint();
    bool isHintShown() const;
    // Keeps the bubble `inset` inside `area` as well as inside the screen, its text shrunk to
    // fit when the area is narrower than it (a window that holds the row).
    void setHintArea(const std::shared_ptr<platform::DisplayObject>& area, float inset);
    // Fonts of the unit label and the bubble follow the language; the owner sets the texts again.
    void changeLang();
    void destroy();

    const std::shared_ptr<platform::TextField>& getValue() const { return value_; }
    const std::shared_ptr<platform::TextField>& getBonus() const { return bonus_; }
    const std::shared_ptr<platform::TextField>& getUnit() const { return unit_; }
    const std::shared_ptr<platform::TextField>& getHintText() const { return hintText_; }
    const std::shared_ptr<platform::Sprite>& getHintBubble() const { return bubble_; }
    const std::shared_ptr<platform::NineSliceImage>& getHintBack() const { return bubbleBack_; }
    const std::shared_ptr<platform::Button>& getIconButton() const { return iconButton_; }
    const std::string& getIconLabel() const { return iconLabel_; }
    const std::string& getHintLabel() const { return hintLabel_; }

    // Figures as the rows print them. Cuts go toward zero and treat a product that binary
    // fractions leave a hair short of a decimal (0.29 x 100 = 28.999...) as that decimal.
    static double cut1(double x);
    static double cut2(double x);
    // The nearest whole number, halves upward, with the same care.
    static double nearest(double x);
    // The shortest decimal form: no trailing zeros, no point for whole numbers.
    static std::string format(double x);

    // Per-language placement: the unit label below the value's top, the bubble's extra height.
    static float unitOffset(std::string_view lang);
    static float bubbleExtraHeight(std::string_view lang);

private:
    void setIcon(std::string_view imageLabel);
    void setHint(std::string_view hintLabel);
    void placeBubble();
    void arrange();
    void onIconState(bool pressed);

    std::uint32_t textType_;
    float width_;
    std::shared_ptr<platform::Button> iconButton_;
    std::shared_ptr<platform::Image> iconBack_, iconBackOn_, icon_;
    std::shared_ptr<platform::TextField> value_, bonus_, unit_, hintText_;
    std::shared_ptr<platform::Sprite> bubble_;
    std::shared_ptr<platform::NineSliceImage> bubbleBack_;
    std::string iconLabel_, hintLabel_;
    float rowHeight_ = 0;
    std::weak_ptr<platform::DisplayObject> hintArea_;
    float hintInset_ = 0;
};

}  // namespace td::menu2::wiki
