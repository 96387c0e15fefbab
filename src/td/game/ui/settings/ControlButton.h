#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class TextField;
}

namespace td::game::ui::settings {

// The coloured button of the dialogs: a skin of the "commonUi" atlas ("On" pressed, "Bw"
// disabled) with its label centred on it; the label turns black while disabled.
class ControlButton : public common::ui::Button {
public:
    ControlButton(std::uint32_t textType, const std::string& image, const std::string& title,
                  std::uint32_t titleSize, std::uint32_t color);
    ~ControlButton() override;

    // "buttonGreen", "buttonOrange" or "buttonRed" with their label colours; none for any
    // other skin.
    static std::shared_ptr<ControlButton> createButton(std::uint32_t textType, const std::string& image,
                                                       const std::string& title);

    void setEnabled(bool enabled) override;
    void setText(const std::string& text);
    // Re-fits the label to the language: its font and, in Thai, a taller box.
    void onLangChanged();
    void destroy() override;

    const std::shared_ptr<platform::TextField>& getLabel() const { return text_; }

private:
    std::shared_ptr<platform::TextField> text_;
    std::uint32_t textColor_;
    float skinWidth_ = 0, skinHeight_ = 0;
};

}  // namespace td::game::ui::settings
