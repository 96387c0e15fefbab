#pragma once

#include <cstdint>
#include <memory>

#include "td/game/IShootable.h"
#include "td/game/IZPriority.h"
#include "td/game/PoolableObject.h"

namespace td::game {
class IBreakable;
class StateHash;
}  // namespace td::game

namespace td::game::towers {

class Splash;

// The pooled projectile of one pick: it reserves its damage on the target when fired, homes on
// the target every frame and on landing hits the splash area, the target and the chain. A
// shot whose target's use has ended in flight (released, perhaps handed out again) lands
// where it is and delivers nothing.
class Shot : public PoolableObject, public IZPriority {
public:
    static constexpr double SHOT_FPS = 40;
    static constexpr double CHAIN_MOD = 0.2;

    explicit Shot(int id);

    std::uint32_t getZPriority() const override;
    // Readies the shot for a use; the pool calls it at every hand-out. Kinds extend it.
    virtual void prepare(std::uint32_t level, double x, double y, double damage,
                         const std::shared_ptr<IBreakable>& target);
    void startFly();

    void setSlowTime(std::uint32_t time) { slowTime_ = time; }
    void setPoison(std::uint32_t time, double damage);
    void setFire(std::uint32_t time, double damage);
    void setWound(std::uint32_t time, double damage, double slow);
    void setUndressing(std::uint32_t time, double reduction);
    void setShock(std::uint32_t time) { shock_ = time; }
    void setChain(std::uint32_t chain, double rx, double ry);
    void setSplash(double rx, double ry);

    std::uint32_t getSlowTime() const { return slowTime_; }
    std::uint32_t getShock() const { return shock_; }
    std::uint32_t getPoisonTime() const { return poisonTime_; }
    std::uint32_t getPoisonDamage() const { return poisonDamage_; }
    std::uint32_t getFireTime() const { return fireTime_; }
    std::uint32_t getFireDamage() const { return fireDamage_; }
    std::uint32_t getWoundTime() const { return woundTime_; }
    std::uint32_t getWoundDamage() const { return woundDamage_; }
    double getWoundSlow() const { return woundSlow_; }
    std::uint32_t getUndressingTime() const { return undressingTime_; }
    double getReduction() const { return reduction_; }
    std::uint32_t getChain() const { return chain_; }
    double getChainRx() const { return chainRx_; }
    double getChainRy() const { return chainRy_; }
    double getSrx() const { return srx_; }
    double getSry() const { return sry_; }
    double getDamage() const { return damage_; }
    bool isHitDelivered() const { return hitValidator_; }

    bool isInSplashRange(const IBreakable& mob) const;
    bool isInChainRange(const IBreakable& mob) const;
    // The ellipse test around the shot; kinds may move its centre.
    virtual bool isInRange2(double tx, double ty, double rx, double ry) const;
    // One flight step; kinds may replace it.
    virtual void handleFly();
    // Lands the shot; kinds that replace the flight call it.
    virtual void prepareHit();

    // The target, or none once its use has ended or the shot has let it go.
    std::shared_ptr<IBreakable> getMob() const;
    int getId() const { return id_; }
    std::uint32_t getLevel() const { return level_; }

    // Adds what a kind keeps of its own flight to the battle-state checksum; nothing here.
    virtual void addState(StateHash& /*hash*/) const {}

    // The battle is being torn down: a release from now on delivers no pending hit.
    void dropPendingHit() { dropHit_ = true; }

    void release() override;
    void destroy() override;

protected:
    // Whether the target is still the one the shot was fired at.
    bool targetValid() const;

    int id_;
    std::uint32_t speed_ = 15;
    // The flying picture (a BattleClip is played) and the impact clip, set by the kind.
    std::shared_ptr<platform::DisplayObject> shot_;
    std::shared_ptr<Splash> splash_;

private:
    void deliverSplash(IBreakable& target);
    void deliverChain(IBreakable& target);

    std::uint32_t level_ = 0;
    double damage_ = 0;
    std::shared_ptr<IBreakable> target_;
    std::uint64_t targetUse_ = 0;
    bool hitValidator_ = false;
    bool dropHit_ = false;
    bool flying_ = false;
    std::uint32_t slowTime_ = 0, shock_ = 0;
    std::uint32_t poisonTime_ = 0, poisonDamage_ = 0;
    std::uint32_t fireTime_ = 0, fireDamage_ = 0;
    std::uint32_t woundTime_ = 0, woundDamage_ = 0;
    double woundSlow_ = 1;
    std::uint32_t undressingTime_ = 0;
    double reduction_ = 1;
    std::uint32_t chain_ = 0;
    double chainRx_ = 0, chainRy_ = 0;
    double srx_ = 0, sry_ = 0;
};

}  // namespace td::game::towers
