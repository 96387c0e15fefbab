#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class Quad;
class TextField;
}  // namespace platform

namespace td::menu2 {

// A bottom button of the menu shell: a picture ("On" when pressed) with a caption under it.
class MenuButton : public common::ui::Button {
public:
    MenuButton(const std::string& image, std::string label, std::uint32_t color);
    ~MenuButton() override;

    // The width of the normal skin.
    float getWidth() const { return skinWidth_; }
    // The height of the normal skin (the caption lies under it).
    float getSkinHeight() const { return skinHeight_; }
    void changeLang();
    void destroy() override;
    const std::shared_ptr<platform::TextField>& getCaption() const { return caption_; }

private:
    std::string label_;
    void fitCaptionBack();

    std::shared_ptr<platform::TextField> caption_;
    std::shared_ptr<platform::Quad> captionBack_;
    float skinWidth_ = 0;
    float skinHeight_ = 0;
};

}  // namespace td::menu2
