#pragma once

#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/towers/Shot.h"

namespace td::game::towers::gun {

// The rocket: it climbs off the top of the battlefield, jumps over the point its target stands
// on at that moment and falls onto it.
class RocketShot : public Shot {
public:
    static constexpr double SPEED_UP = 20, SPEED_DOWN = 35, DOWN_Y_OFFSET = 175;

    RocketShot();

    void destroy() override;
    void prepare(std::uint32_t level, double x, double y, double damage,
                 const std::shared_ptr<IBreakable>& target) override;
    bool isInRange2(double tx, double ty, double rx, double ry) const override;
    void handleFly() override;

    bool isDown() const { return down_; }
    double getTargetY() const { return targetY_; }
    double getMinY() const { return minY_; }

private:
    std::shared_ptr<BattleClip> clips_[2];
    bool down_ = false;
    double minY_ = 0;
    double targetY_ = 0;
    double startY_ = 0;
};

}  // namespace td::game::towers::gun
