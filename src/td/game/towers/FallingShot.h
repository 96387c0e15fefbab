#pragma once

#include <cstdint>
#include <memory>

#include "td/game/towers/Shot.h"

namespace td::game::towers {

// A shot that climbs off the top of the battlefield, jumps over the point its target stands on
// at that moment and falls onto it (the rocket, the drone).
class FallingShot : public Shot {
public:
    static constexpr double SPEED_UP = 20, SPEED_DOWN = 35, DOWN_Y_OFFSET = 175;

    bool isInRange2(double tx, double ty, double rx, double ry) const override;
    void handleFly() override;

    bool isDown() const { return down_; }
    double getTargetY() const { return targetY_; }
    double getMinY() const { return minY_; }

protected:
    explicit FallingShot(int id);

    // Ready to climb from (x, y) with the flight clip in `shot_` upright at `clipX`.
    void prepareFlight(std::uint32_t level, double x, double y, double damage,
                       const std::shared_ptr<IBreakable>& target, float clipX);

    // The height above which the shot turns round.
    double minY_ = 0;

private:
    bool down_ = false;
    double targetY_ = 0;
    double startY_ = 0;
};

}  // namespace td::game::towers
