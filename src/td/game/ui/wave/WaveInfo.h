#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::game::wave {
class WaveManager;
}

namespace td::game::ui::wave {

class MobButton;

// The strip at the bottom right that announces the next wave: its caption and one icon with a
// count for each enemy kind the wave brings, in the order of the level's enemy list. Hidden
// once no wave is left.
class WaveInfo : public platform::Sprite {
public:
    // `mobIds`: the level's enemy kinds; `xOffset`: the screen's side offset.
    WaveInfo(game::wave::WaveManager& waves, std::vector<std::uint32_t> mobIds, std::int32_t xOffset);
    WaveInfo();
    ~WaveInfo() override;

    // Rebuilds the strip for the coming wave (and after every new wave).
    void init();
    void changeLang();
    void destroy();

    const std::vector<std::shared_ptr<MobButton>>& getButtons() const { return buttons_; }
    // The icons shown now, left to right.
    std::vector<std::shared_ptr<MobButton>> shownButtons() const;
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::NineSliceImage>& getLine() const { return line_; }

private:
    void setCaption();
    void layOut();

    game::wave::WaveManager& waves_;
    std::vector<std::uint32_t> mobIds_;
    std::int32_t xOffset_ = 0;
    std::shared_ptr<platform::NineSliceImage> line_;
    std::shared_ptr<platform::Sprite> mobGroup_;
    std::shared_ptr<platform::TextField> text_;
    std::vector<std::shared_ptr<MobButton>> buttons_;
    std::vector<std::uint32_t> nextIds_;
    bool listening_ = false;
};

}  // namespace td::game::ui::wave
