#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform

namespace td::common::ui {
class Button;
}

namespace td::menu2 {

// The energy meter in the menu's top bar: four bottles, full or broken, the time to the next
// unit (or "ENERGY_MAX") and, while the meter is not full, a plus button; a touch on the
// panel then opens the refill window.
class EnergyPanel : public platform::Sprite {
public:
    static constexpr float TOUCH_WIDTH = 230, TOUCH_HEIGHT = 80;

    EnergyPanel();
    ~EnergyPanel() override;

    void refresh();
    void changeLang();
    void destroy();
    // The end of a touch that began on the panel.
    void touched();

    const std::shared_ptr<platform::TextField>& getTimeField() const { return time_; }
    std::uint32_t fullBottles() const;
    bool showsPlus() const;

private:
    void attachClock();
    void detachClock();

    std::shared_ptr<platform::TextField> time_;
    std::vector<std::shared_ptr<platform::Image>> full_, broken_;
    std::shared_ptr<common::ui::Button> plus_;
    std::shared_ptr<platform::Sprite> bottles_;
    bool prevMax_ = false;
    char clockKey_ = 0;
};

}  // namespace td::menu2
