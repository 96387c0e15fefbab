#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::game::ui {

// The price plate under a HUD button: a silver or gold coin with a number, or a bare number,
// on a plate that stretches with its text. It takes no touches.
class PriceField : public platform::Sprite {
public:
    // Where the plate hangs under its button.
    static constexpr std::uint32_t RIGHT = 0, LEFT = 1, CENTER = 2;
    // Plate types: the money indices of the battle, and a bare number.
    static constexpr std::uint32_t SILVER = 0, GOLD = 1, NUMBER = 3;

    PriceField(std::uint32_t textType, std::uint32_t type, std::uint32_t cost, std::uint32_t backType = RIGHT,
               bool fixedText = false);
    ~PriceField() override;

    void update(std::uint32_t type, std::uint32_t cost);
    // The pressed look of the owning button, or back.
    void setDown(bool down);
    // Hangs the plate under a box of w x h (its owner's icon group): its right (or left)
    // edge 2 units outside, its bottom 9 units below.
    void placeUnder(float w, float h);

    std::uint32_t getType() const { return type_; }
    bool isDown() const { return down_; }
    std::uint32_t getBackType() const { return backType_; }
    float plateWidth() const { return plateWidth_; }
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::Image>& getIcon() const { return icon_; }
    const std::shared_ptr<platform::NineSliceImage>& getBack() const { return back_; }
    void destroy();

private:
    std::shared_ptr<platform::NineSliceImage> makeBack(bool down) const;

    std::uint32_t type_ = 5;
    bool down_ = false;
    std::shared_ptr<platform::Image> icon_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<platform::NineSliceImage> back_;
    bool fixedText_ = false;
    std::uint32_t backType_ = RIGHT;
    float plateWidth_ = 0;
};

}  // namespace td::game::ui
