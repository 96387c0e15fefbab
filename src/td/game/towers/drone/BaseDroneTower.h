#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/BattleClip.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
}

namespace td::game::towers::drone {

// A drone tower: a still picture whose shots are drones that climb off the top of the
// battlefield, reappear above their targets and drop onto them.
class BaseDroneTower : public Tower {
public:
    static constexpr std::int32_t X0 = -70, Y0 = -94;

    explicit BaseDroneTower(std::uint32_t id) : Tower(id) {}

    void destroy() override;
    void idle() override;
    void animate() override;
    std::shared_ptr<Shot> createShot(double damage, const std::shared_ptr<IBreakable>& target) override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    // Looks up the tower's pictures by level; empty here.
    virtual void initAnimations() {}

    const std::shared_ptr<platform::Image>& getImage() const { return image_; }

protected:
    void setUp() override;
    // The tower picture lists of picture sets, one per level, when this tower has none yet.
    void lookUp(std::initializer_list<std::uint32_t> sets);
    void showFirst();

    std::vector<BattleClip::Frames> idleAnimations_;
    std::shared_ptr<platform::Image> image_;
};

}  // namespace td::game::towers::drone
