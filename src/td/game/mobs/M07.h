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

// The walker: it advances in two bursts per walk cycle, and its final death ends in an
// explosion drawn over the falling body.
class M07 : public Mob {
public:
    using Frames = std::vector<std::shared_ptr<platform::Texture>>;
    // Where the explosion picture sits on the mob.
    static constexpr float EXP_X = -136, EXP_Y = -155;
    // The explosion starts once the die sequence has reached this frame.
    static constexpr std::uint32_t EXP_START = 6;

    explicit M07(const MobGeometry& geometry);

    void release() override;
    void destroy() override;

    // The explosion picture (none without explosion frames) and whether it is on the mob.
    const std::shared_ptr<platform::Image>& getExplosion() const { return exp_; }
    bool isExplosionShown() const;
    // The next explosion frame to show.
    std::uint32_t getExpFrameCounter() const { return expFrameCounter_; }

protected:
    void setUp() override;
    void initData() override;
    double calculateRealSpeed() const override;
    void selectAction(std::uint32_t frame = 0) override;
    void internalRender() override;

private:
    // Shows the next explosion frame, putting the picture on the mob.
    void refresh();
    void takeOffExplosion();

    Frames expUpLeft_;
    Frames currentExp_;
    std::uint32_t expFrameCounter_ = 0;
    std::shared_ptr<platform::Image> exp_;
};

}  // namespace td::game::mobs
