#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::menu2::upgrades {

// A button of the purchase panel: normal, pressed ("On") and disabled ("Bw") skins that stretch
// only their middle column, and a caption that turns black while the button is disabled.
class ControlButton : public common::ui::Button {
public:
    ControlButton(std::uint32_t textType, const std::string& image, const std::string& title,
                  std::uint32_t titleSize, int titleY, std::uint32_t color, int titleHeight);
    ~ControlButton() override;

    // "buy", "undo" or "reset"; null for any other image.
    static std::shared_ptr<ControlButton> createButton(std::uint32_t textType, const std::string& image,
                                                       const std::string& title);

    void setWidth(float width) override;
    // The panel's compact height: the skins stretch to it, the captions keep their place.
    void setButtonHeight(float height);
    void init(bool enabled) { setEnabled(enabled); }
    void setEnabled(bool enabled) override;
    void changeLang(const std::string& value);
    void destroy() override;

    const std::shared_ptr<platform::TextField>& getCaption() const { return caption_; }
    const std::shared_ptr<platform::TextField>& getDisabledCaption() const { return blackCaption_; }

private:
    std::shared_ptr<platform::NineSliceImage> up_, down_, off_;
    std::shared_ptr<platform::TextField> caption_, blackCaption_;
    float height_ = 0;
};

}  // namespace td::menu2::upgrades
