#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/BattleClip.h"
#include "td/game/towers/Shot.h"

namespace td::game::towers::drone {

// The drone of a drone tower: it climbs off the top of the battlefield, jumps over the point its
// target stands on at that moment and drops onto it, bursting in the rocket's impact clip. The
// shot carries its tower's level, which picks the drone's pictures.
class DroneShot : public Shot {
public:
    static constexpr double SPEED_UP = 20, SPEED_DOWN = 35, DOWN_Y_OFFSET = 175;
    static constexpr std::uint32_t DRONE_FPS = 10;

    explicit DroneShot(int id);

    void destroy() override;
    void prepare(std::uint32_t level, double x, double y, double damage,
                 const std::shared_ptr<IBreakable>& target) override;
    bool isInRange2(double tx, double ty, double rx, double ry) const override;
    void handleFly() override;
    void addState(StateHash& hash) const override;

    bool isDown() const { return down_; }
    double getTargetY() const { return targetY_; }
    double getMinY() const { return minY_; }
    // The drone clip in use.
    std::shared_ptr<BattleClip> getClip() const;
    // The first drone picture of a kind's level ("drone/bot" + set), or none.
    static std::shared_ptr<platform::Texture> firstPicture(int id, std::uint32_t level);

private:
    std::vector<std::shared_ptr<BattleClip>> clips_;
    bool down_ = false;
    double minY_ = 0;
    double targetY_ = 0;
    double startY_ = 0;
};

}  // namespace td::game::towers::drone
