#pragma once

#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
}

namespace td::game::towers::base {

// One of the base's two domes: a tower that is never bought, upgraded or sold, with a body loop
// and a flash at each shot.
class Dome : public Tower {
public:
    explicit Dome(bool leftGate);

    void showRange() override;
    void animate() override;
    std::shared_ptr<Shot> createShot(double damage, const std::shared_ptr<IBreakable>& target) override;
    void init() override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    void destroy() override;

    bool isFiring() const { return fireState_; }
    std::uint32_t getFireCounter() const { return fireCounter_; }

protected:
    void setUp() override;

private:
    BattleClip::Frames bigAnimation_, fireAnimation_;
    std::shared_ptr<platform::Image> big_, fire_;
    std::uint32_t fireCounter_ = 0;
    bool fireState_ = false;
    std::uint32_t bigCounter_ = 0;
    bool leftGate_;
};

}  // namespace td::game::towers::base
