#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/mobs/Mob.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace td::game::mobs {

// The heavy unit: it alternates two fire sequences, trails smoke while it walks and fires, and
// goes up in a back or front explosion as it falls.
class M15 : public Mob {
public:
    using Frames = std::vector<std::shared_ptr<platform::Texture>>;
    // The overlay sequences.
    enum class Top { SMOKE, EXP_BACK, EXP_FRONT };
    // The smoke's place before the first turn, below the picture offset's y.
    static constexpr float SMOKE_DY = -28;

    explicit M15(const MobGeometry& geometry);

    void init() override;
    void destroy() override;

    // The overlay picture (none without smoke frames), the sequence it shows and its next frame.
    const std::shared_ptr<platform::Image>& getOverlay() const { return smoke_; }
    bool isOverlayShown() const;
    Top getTop() const { return top_; }
    std::uint32_t getTopFrameCounter() const { return topFrameCounter_; }

protected:
    void setUp() override;
    void initData() override;
    void selectAction(std::uint32_t frame = 0) override;
    void internalRender() override;

private:
    const Frames& topTextures() const;
    // Shows the next overlay frame.
    void refresh();

    Frames smokeTextures_;
    Frames expBackTextures_;
    Frames expFrontTextures_;
    Top top_ = Top::SMOKE;
    std::uint32_t topFrameCounter_ = 0;
    std::shared_ptr<platform::Image> smoke_;
};

}  // namespace td::game::mobs
