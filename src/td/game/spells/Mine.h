#pragma once

#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/towers/ShootingObject.h"

namespace td::game::spells {

// One mine of the mine field: it waits on its road cell and explodes once, at the mob the normal
// targeting picks, damaging every mob in its splash; its cell is free from that moment.
class Mine : public towers::ShootingObject {
public:
    Mine();

    void init() override;
    // Armed on its cell.
    void startAnimation() override;
    bool canShoot() const override;
    std::shared_ptr<towers::Shot> createShot(double damage,
                                             const std::shared_ptr<IBreakable>& target) override;
    void release() override;
    void destroy() override;

    bool isExploded() const { return state_; }
    bool isArmed() const { return armed_; }

protected:
    void setUp() override;

private:
    void exploded();

    std::shared_ptr<BattleClip> idleClip_;
    std::shared_ptr<BattleClip> expClip_;
    bool state_ = false;
    bool armed_ = false;
};

}  // namespace td::game::spells
