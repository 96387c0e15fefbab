#pragma once

#include <cstdint>
#include <string>

#include "td/game/BattleClip.h"
#include "td/game/IBreakable.h"
#include "td/game/maps/Coordinate.h"
#include "td/game/towers/ShootingObject.h"

namespace platform {
class Canvas;
class Image;
}  // namespace platform

namespace td::game {
class HpBar;
}

namespace td::game::towers {

// A static target that can be shot to pieces: map objects, the rock barrier and the base's
// gate. It keeps hit points with an optional repair each second, steps through hit pictures as
// damage builds up, plays a crash clip when destroyed and then frees itself. It never fires
// and takes no auras: its set-up, start and release replace those of the shooter chain.
class BreakableObject : public ShootingObject, public IBreakable {
public:
    static constexpr double REPAIR_FPS = 1;
    // The health bar's atlas entry: the common one.
    static constexpr std::uint32_t HP_BAR_ID = 99;
    // The debug circle over the target point.
    static constexpr std::uint32_t DEBUG_COLOR = 0x72C529;

    explicit BreakableObject(std::uint32_t id) : id_(id) {}

    virtual void initAnimations() {}
    void animate() override;
    virtual void showHit();
    virtual void crash();
    bool isAlive() const override { return hp_ > 0; }
    bool willBeDead() const override { return hp_ - nextHit_ <= 0; }
    void setNextHit(double damage) override { nextHit_ += damage; }
    void hit(Shot& shot) override;
    virtual void doBeforeCrash() {}
    std::int32_t getTargetX() const override;
    std::int32_t getTargetY() const override;
    double getExtraR() const override { return extraR_; }
    double getHp() const override { return hp_ < 0 ? 0 : hp_; }
    double getMaxHp() const override { return maxHp_; }
    double getPriority() const override { return 0; }
    bool isPreferable(const Attack*) const override { return true; }
    double getArmor(const Attack*) const override { return 1; }
    void init() override;
    void startAnimation() override;
    virtual double getObjectHp() const { return 0; }
    double getRepair() const override { return 0; }
    void release() override;
    bool canShoot() const override { return false; }
    bool isBreakable() const override { return breakable_; }
    std::uint32_t getId() const { return id_; }
    virtual void refreshHpBar();
    void destroy() override;

    bool isBreaking() const { return breaking_; }
    bool isHpBarShown() const;
    const std::shared_ptr<HpBar>& getHpBar() const { return hpBar_; }
    // The green circle of the target radius, with the config's debug switch only.
    const std::shared_ptr<platform::Canvas>& getDebugCircle() const { return debugCircle_; }
    // The picture position of the idle loop, the hit pictures and the crash clip alike.
    std::uint32_t getCounter() const { return counter_; }
    double getNextHit() const { return nextHit_; }
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }

protected:
    void setUp() override;
    // Runs once, in the crash step that shows the last crash picture.
    virtual void onCrashEnd() {}
    void repair();
    void show(const BattleClip::Frames& frames, std::size_t index);

    std::uint32_t id_;
    BattleClip::Frames idleAnimation_, hitAnimation_, crashAnimation_;
    std::uint32_t crashFps_ = 10;
    std::shared_ptr<platform::Image> image_;
    // Shared by the idle loop, the hit pictures and the crash clip: the first hit picture
    // therefore depends on where the idle loop stands.
    std::uint32_t counter_ = 0;
    double hitStep_ = 1;
    double hp_ = 0, maxHp_ = 0, nextHit_ = 0;
    // Set by the kind before the object is built: the bar's width and where it stands.
    std::uint32_t hpBarWidth_ = 0;
    maps::Coordinate hpBarAt_{0, 0};
    std::shared_ptr<HpBar> hpBar_;
    std::shared_ptr<platform::Canvas> debugCircle_;
    std::int32_t tx_ = 0, ty_ = 0, extraR_ = 0;
    bool breakable_ = false;
    std::string hitLabel_, crashLabel_;

private:
    bool breaking_ = false;
    bool lastShown_ = false;
    bool repairing_ = false;
    bool crashing_ = false;
};

}  // namespace td::game::towers
