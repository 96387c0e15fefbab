#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform

namespace td::menu2 {

// The top bar's star counter: the stars won against the stars the campaign offers.
class StarPanel : public platform::Sprite {
public:
    StarPanel();
    ~StarPanel() override;

    // Counts the stars of every level of the visible locations again.
    void update();
    // Lays the panel out so that it ends 18 units left of `offset`.
    void updatePosition(float offset);
    void destroy();
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::Image>& getIcon() const { return icon_; }

private:
    std::shared_ptr<platform::Image> icon_;
    std::shared_ptr<platform::TextField> text_;
};

}  // namespace td::menu2
