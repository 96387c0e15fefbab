#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::game::ui {

class GateHpBar;

// The upper-right corner of the HUD: the gate's health bar and the wave counter, on a
// backdrop that ends at the visible right edge of the screen.
class TopRightPanel : public platform::Sprite {
public:
    // `xOffset`: the side offset of the screen in design units.
    explicit TopRightPanel(std::int32_t xOffset);
    TopRightPanel();
    ~TopRightPanel() override;

    // The number of waves (0 in survival, where the wave number stands alone).
    void init(std::uint32_t maxWave);
    void refresh(std::uint32_t curWave);
    void stop() { refresh(0); }
    void changeLang();
    void destroy();

    const std::shared_ptr<GateHpBar>& getHpBar() const { return hpBar_; }
    const std::shared_ptr<platform::TextField>& getWaveValue() const { return waveValue_; }
    const std::shared_ptr<platform::TextField>& getWaveText() const { return waveText_; }
    const std::shared_ptr<platform::NineSliceImage>& getLine() const { return line_; }
    float rowWidth() const { return rowWidth_; }

private:
    void layOut();

    std::int32_t xOffset_ = 0;
    std::uint32_t maxWave_ = 0;
    std::uint32_t curWave_ = 0;
    std::shared_ptr<platform::TextField> waveValue_, waveText_;
    std::shared_ptr<GateHpBar> hpBar_;
    std::shared_ptr<platform::NineSliceImage> line_;
    float rowWidth_ = 0;
};

}  // namespace td::game::ui
