#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::game::ui {

// The battle's silver and gold in the upper-left corner, on a backdrop that grows and shrinks
// with the amounts.
class ResCounter : public platform::Sprite {
public:
    ResCounter();
    ~ResCounter() override;

    // Follows the money events and shows both amounts at once.
    void init();
    void stop();
    void destroy();

    void updateSilver();
    void updateGold();

    const std::shared_ptr<platform::TextField>& getSilver() const { return silver_; }
    const std::shared_ptr<platform::TextField>& getGold() const { return gold_; }
    const std::shared_ptr<platform::NineSliceImage>& getLine() const { return line_; }
    float silverWidth() const { return silverWidth_; }
    float goldWidth() const { return goldWidth_; }

private:
    void layOut();

    std::shared_ptr<platform::NineSliceImage> line_;
    std::shared_ptr<platform::Image> silverIcon_, goldIcon_;
    std::shared_ptr<platform::TextField> silver_, gold_;
    float silverWidth_ = 85, goldWidth_ = 85;
    bool listening_ = false;
};

}  // namespace td::game::ui
