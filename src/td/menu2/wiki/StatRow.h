#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform

namespace td::menu2::wiki {

// One figure of the description panel: an icon on its plate, the value in the digits' font and
// a unit text, 117 wide.
class StatRow : public platform::Sprite {
public:
    static constexpr float WIDTH = 117.f;
    static constexpr float HEIGHT = 40.f;

    StatRow();

    void setTextParam(const std::string& icon, const std::string& value, const std::string& unit,
                      const std::string& hint);
    // Hides the row and empties its texts.
    void setVisibility(bool visible);
    void changeLang();

    const std::string& getIcon() const { return icon_; }
    const std::string& getHint() const { return hint_; }
    std::string getValue() const;
    std::string getUnit() const;

private:
    std::shared_ptr<platform::Image> back_;
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<platform::TextField> value_;
    std::shared_ptr<platform::TextField> unit_;
    std::string icon_;
    std::string hint_;
};

}  // namespace td::menu2::wiki
