#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform

namespace td::common::ui {
class Button;
}

namespace td::menu2 {

class StarPanel;

// The top bar's ruby counter with its plus sign; a tap anywhere on it opens the ruby shop.
// It lays itself out against the right edge and places the shell's star panel to its left.
class RubyPanel : public platform::Sprite {
public:
    explicit RubyPanel(std::weak_ptr<StarPanel> stars);
    ~RubyPanel() override;

    void init() { refresh(); }
    // Shows the balance and, unless the game is in the background, lays the group out.
    void refresh();
    void destroy();
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::Image>& getIcon() const { return icon_; }

private:
    void listen();
    void layOut();

    std::weak_ptr<StarPanel> stars_;
    std::shared_ptr<platform::Image> icon_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<common::ui::Button> plus_;
    std::weak_ptr<platform::EventDispatcher> stage_;
    bool active_ = true;
    bool listening_ = false;
};

}  // namespace td::menu2
