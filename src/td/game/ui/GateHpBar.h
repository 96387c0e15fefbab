#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Canvas;
class TextField;
}  // namespace platform

namespace td::game::ui {

// The gate's health on the HUD: its label and a red bar with the remaining part in green.
class GateHpBar : public platform::Sprite {
public:
    static constexpr float BAR_WIDTH = 98;

    GateHpBar();
    ~GateHpBar() override;

    // Redraws the bar; the green part never leaves its frame (health above the maximum fills
    // it, a health below 0 or a maximum of 0 leaves it empty).
    void update(double hp, double maxHp);
    void changeLang();
    void destroy();

    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::Canvas>& getCanvas() const { return canvas_; }
    float greenWidth() const { return green_; }
    // The bar's width with its label.
    float barWidth() const;

private:
    void layOut();

    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<platform::Canvas> canvas_;
    float green_ = BAR_WIDTH;
};

}  // namespace td::game::ui
