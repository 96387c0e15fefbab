#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/LayoutGroup.h"

namespace platform {
class Image;
class TextField;
class ThreeSliceImage;
}  // namespace platform

namespace td::game::ui::counter {

// The price plate under a battle button: a silver or gold coin and a number, or a bare number,
// on a plate that stretches with the number. It takes no touches; its button tells it when it
// is pressed.
class PriceField : public platform::LayoutGroup {
public:
    // Plate kinds, by where the plate hangs under its button.
    static constexpr std::uint32_t RIGHT = 0, LEFT = 1, CENTER = 2;
    // Plate types: the battle's money indices, or a bare number.
    static constexpr std::uint32_t SILVER = 0, GOLD = 1, NUMBER = 3;
    // The plate's height: the coin and the number with a few units of room.
    static constexpr float HEIGHT = 34;

    // Hangs itself at its owner's lower edge in an anchored layout (right edge 2 outside for
    // RIGHT, left edge 2 outside for the others, 9 below), then shows the price.
    static std::shared_ptr<PriceField> create(std::uint32_t textType, std::uint32_t type, std::uint32_t cost,
                                              std::uint32_t backType = RIGHT, bool fixedText = false);
    PriceField(std::uint32_t textType, std::uint32_t type, std::uint32_t cost, std::uint32_t backType = RIGHT,
               bool fixedText = false);
    ~PriceField() override;

    void update(std::uint32_t type, std::uint32_t cost);
    // The pressed plate while its button is held.
    void setDown(bool down);
    std::uint32_t getType() const { return type_; }
    // The plate's width as the last update made it.
    float getPlateWidth() const { return plateWidth_; }
    void destroy();

    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::Image>& getIcon() const { return icon_; }
    const std::shared_ptr<platform::ThreeSliceImage>& getBack() const { return back_; }
    bool isDown() const { return down_; }

private:
    void setBack();

    std::uint32_t type_ = 5;  // none yet: the first update sets the icon
    bool down_ = false;
    std::shared_ptr<platform::Image> icon_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<platform::ThreeSliceImage> back_;
    bool fixedText_;
    std::uint32_t backType_;
    float plateWidth_ = 0;
};

}  // namespace td::game::ui::counter
