#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Point.h"
#include "td/game/BattleClip.h"
#include "td/game/towers/ShootingObject.h"

namespace platform {
class Image;
class TouchEvent;
}  // namespace platform

namespace td::game::spells {

// The death ray: a beam standing on one point of the battlefield for a fixed time, shooting the
// mobs around it like a tower whose every shot splashes over its whole range. The player may drag
// it while it burns.
class DeathRay : public towers::ShootingObject {
public:
    static constexpr std::uint32_t SHOOT_FPS = 15;

    DeathRay();

    // Marks the ray busy, starts its sound and its countdown.
    void start();
    // Ends the ray; the shared sound stops with the last ray burning, or at once when forced.
    void stop(bool forced = false);
    void startAnimation() override;
    void animate() override;
    std::shared_ptr<towers::Shot> createShot(double damage,
                                             const std::shared_ptr<IBreakable>& target) override;
    void handleClick(platform::TouchEvent* event = nullptr) override;
    void destroy() override;

    // A drag of the ray by its box, in map coordinates: the grab, each move and the end.
    void startDrag(const platform::Point& mapPoint);
    void dragTo(const platform::Point& mapPoint);
    void endDrag();

    std::int32_t getTimeCounter() const { return timeCounter_; }
    std::uint32_t getTime() const { return time_; }
    bool isMoving() const { return moving_; }

    // Busy rays of the pool.
    static std::uint32_t getBusyRaysCount();

protected:
    void setUp() override;

private:
    void handleTimer();
    void showFrames();

    std::shared_ptr<platform::Image> ray_;
    std::shared_ptr<platform::Image> exp_;
    std::uint32_t rayCounter_ = 0;
    std::uint32_t expCounter_ = 0;
    std::int32_t timeCounter_ = 0;
    std::uint32_t time_ = 0;
    bool moving_ = false;
    bool timing_ = false;
    BattleClip::Frames rayAnimation_;
    BattleClip::Frames expAnimation_;
    platform::Point deltaPoint_;
};

}  // namespace td::game::spells
