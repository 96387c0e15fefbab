#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class TextField;
}

namespace td::menu2::settings {

// A picture button of "commonUi" ("On" pressed) with its caption beneath it; the caption may
// reach past the picture's sides (further with `extraTextWidth`).
class ButtonWithLabel : public common::ui::Button {
public:
    ButtonWithLabel(std::uint32_t textType, const std::string& image, const std::string& label,
                    bool extraTextWidth = false);

    void changeLang();
    void destroy() override;
    // The picture's height and the caption's, the latter counted as 38 at most.
    float reportedHeight();
    float pictureWidth() const { return pictureWidth_; }

    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::string& getTextLabel() const { return textLabel_; }

private:
    std::string textLabel_;
    std::shared_ptr<platform::TextField> text_;
    float pictureWidth_ = 0, pictureHeight_ = 0;
};

}  // namespace td::menu2::settings
