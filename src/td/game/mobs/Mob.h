#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "td/game/IBreakable.h"
#include "td/game/maps/Coordinate.h"
#include "td/game/maps/Path.h"
#include "td/game/towers/ShootingObject.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform
namespace td::parser {
class MobTemplate;
}
namespace td::game {
class HpBar;
}

namespace td::game::mobs {

class MobBar;

// Where a kind is hit and drawn, fixed per kind.
struct MobGeometry {
    std::int32_t tx = 0, ty = 0;
    double extraR = 0;
    maps::Coordinate offset{0, 0};
    std::uint32_t hpWidth = 0;
    maps::Coordinate hpBarAt{0, 0};
    double auraBackMod = 1;
    maps::Coordinate auraBackAt{0, 0};
    maps::Coordinate auraBarAt{0, 0};
    bool dieOnDown = false;
    bool hasSecondFire = false;
};

// The enemy unit: walks its route along the diagonals, carries the effects shots leave on it,
// fires at rocks and the gate, dies with its reward, loot and children, lies as a corpse or rises
// again. Objects are pooled by kind and live many lives.
class Mob : public towers::ShootingObject, public IBreakable {
public:
    static constexpr std::uint32_t LIE_TIME = 30, HIDE_TIME = 6;
    static constexpr double SLOW_MOD = 1.875;
    static constexpr double MIN_HP = 0.1;
    static constexpr std::uint32_t UNKNOWN = 12;
    static constexpr std::uint32_t WALK = 0, DIE = 1, FIRE = 2, FIRE2 = 3, RESURRECT = 4;
    // Rate of the corpse timer and the resurrection wait.
    static constexpr double HIDE_FPS = 30;

    Mob(std::uint32_t id, const MobGeometry& geometry);

    void init() override;
    // Route, factors, starting point and first direction of a life.
    void specialInit(std::shared_ptr<const maps::Path> path, double hpMod = 1, double silverMod = 1,
                     double distance = 0, std::uint32_t step = 0, bool children = false,
                     std::optional<maps::Coordinate> childPos = std::nullopt);
    void changeDirection(std::uint32_t n);
    void goUpLeft() { changeDirection(0); }
    void goUpRight() { changeDirection(1); }
    void goDownLeft() { changeDirection(2); }
    void goDownRight() { changeDirection(3); }
    void animate() override;
    void release() override;
    void destroy() override;

    // Effects; each replaces the time left, and acts only while alive and for a time above 0.
    void slowDown(std::int32_t time);
    void shock(std::int32_t time);
    void poison(std::int32_t time, std::int32_t damage);
    void fire(std::int32_t time, std::int32_t damage);
    void wound(std::int32_t time, std::int32_t damage, double slow);
    void undress(std::int32_t time, double reduction);
    void heal(double healHp);
    void accelerate(double a) { acceleration_ = a; }
    // Set by the aura handler while a healing aura covers the mob.
    void setHealing(bool on) { healing_ = on; }
    void addArmor(double b) { bonusArmor_ = b; }
    void reduceHp(double damage);

    // The attack on rocks and the gate. The reload runs down on the shooter's reload tick alone,
    // in game time, so a mob fires at its rate at either frame rate and any pace of the routine.
    void startAnimation() override;
    void handleCounter() override;
    bool canShoot() const override;
    Shots shoot(const Targets& targets) override;
    std::shared_ptr<towers::Shot> createShot(double damage,
                                             const std::shared_ptr<IBreakable>& target) override;
    bool isInRange2(double x, double y, double rx, double ry) const override;
    // Mobs take the auras meant for mobs, measured from their target point.
    bool isAuraSuitable(const towers::Aura& aura) const override;
    bool checkDirection(const IBreakable& target) const;

    // Takes the mob off the battlefield: counted gone, released.
    void remove(bool outsideMap = false);

    // IBreakable.
    double getHp() const override { return hp_ <= MIN_HP ? 0 : hp_; }
    double getMaxHp() const override { return maxHp_; }
    double getRepair() const override;
    bool isAlive() const override { return hp_ > MIN_HP; }
    bool willBeDead() const override { return hp_ - nextHit_ <= MIN_HP; }
    bool isBreakable() const override { return true; }
    void setNextHit(double damage) override { nextHit_ += damage; }
    double getPriority() const override;
    bool isPreferable(const Attack* attack) const override;
    double getArmor(const Attack* attack) const override;
    void hit(towers::Shot& shot) override;
    std::int32_t getTargetX() const override;
    std::int32_t getTargetY() const override;
    double getExtraR() const override { return geometry_.extraR; }
    bool isBoss() const override;
    bool isDestroyed() const override { return PoolableObject::isDestroyed(); }
    std::uint64_t getUseCount() const override { return PoolableObject::getUseCount(); }

    std::uint32_t getId() const { return id_; }
    const std::shared_ptr<parser::MobTemplate>& getMobTemplate() const { return mobTemplate_; }
    const MobGeometry& getGeometry() const { return geometry_; }
    std::uint32_t getState() const { return state_; }
    std::uint32_t getDirection() const { return direction_; }
    std::uint32_t getStep() const { return step_; }
    double getDistance() const { return distance_; }
    double getNextHit() const { return nextHit_; }
    std::int32_t getLifes() const { return lifes_; }
    std::int32_t getSilver() const { return silver_; }
    double getSpeed() const { return speed_; }
    std::int32_t getPathOffset() const { return pathOffset_; }
    std::int32_t getSlowTime() const { return slowTime_; }
    std::int32_t getShockTime() const { return shockTime_; }
    std::int32_t getPoisonTime() const { return poisonTime_; }
    std::int32_t getFireTime() const { return fireTime_; }
    std::int32_t getWoundTime() const { return woundTime_; }
    std::int32_t getUndressingTime() const { return undressingTime_; }
    std::int32_t getResCounter() const { return resCounter_; }
    std::uint32_t getFrameCounter() const { return frameCounter_; }
    // The effect icon row and the health bar (on the mob only while it is damaged and alive).
    const std::shared_ptr<MobBar>& getBar() const { return bar_; }
    const std::shared_ptr<HpBar>& getHpBar() const { return hpBar_; }
    bool isHpBarShown() const;
    // The mob's own picture: the frame of its running sequence, at the kind's offset. None while
    // the kind has no frames (nothing loaded, or a battle run without drawing).
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }
    bool isImageShown() const;
    const std::shared_ptr<const maps::Path>& getPath() const { return path_; }
    // The frames of a sequence of the running kind, by sequence number (0 to 15).
    std::size_t sequenceLength(std::uint32_t sequence) const;

protected:
    void setUp() override;
    virtual void initData();
    virtual double calculateRealSpeed() const;
    virtual void selectAction(std::uint32_t frame = 0);
    virtual void internalRender();

private:
    bool isRenderTime();
    void move();
    void updateHp(double value);
    void handleDeath();
    void die();
    void sendChildMobs();
    void dropLoot();
    maps::Coordinate lootPos(double xo, double yo) const;
    void hide();
    void waitResurrection();
    void endDieSequence();
    // Shows frame `frameCounter_` of the running sequence and puts the picture on the mob.
    void refresh();
    // A sequence without frames: the picture goes transparent and off the mob.
    void hideImage();
    void refreshIcons(bool clear = false);
    void refreshHpBar();
    std::uint32_t sequenceOf(std::uint32_t state, std::uint32_t direction) const;
    double frameTime() const;
    // Reload ticks of one call of the mob routine, rounded up.
    static std::uint32_t ticksPerRoutineCall();

    // What every step of the game clock reads of a mob comes first and together: a crowd's
    // mobs are far more than the caches hold, and each line a step reads is a wait.
    std::uint32_t fpsCounter_ = 0;
    std::uint32_t state_ = WALK;
    std::uint32_t direction_ = UNKNOWN;
    std::uint32_t frameCounter_ = 0;
    std::int32_t currentAction_ = -1;
    std::uint32_t currentTime_ = 0;
    std::uint32_t step_ = 0;
    std::int32_t slowTime_ = 0, shockTime_ = 0, undressingTime_ = 0;
    std::int32_t poisonTime_ = 0, fireTime_ = 0, woundTime_ = 0;
    // The icons the bar was last told to show, one bit each in its order; none told yet at first.
    static constexpr std::uint8_t UNKNOWN_ICONS = 0xFF;
    std::uint8_t barIcons_ = UNKNOWN_ICONS;
    bool healing_ = false;
    double k_ = 1, speed_ = 0, acceleration_ = 1;
    double hp_ = 0, maxHp_ = 0;
    double distance_ = 0;
    // Frame sequences of the kind by sequence number, taken from the registry's cache (the
    // textures are shared; a later level's cache does not pull them from under the mob). Mobs
    // whose kind's sequences are the same share one copy, which a crowd's frames then read
    // from the cache rather than from each mob's own lists.
    using Sequences = std::vector<std::vector<std::shared_ptr<platform::Texture>>>;
    std::shared_ptr<const Sequences> sequences_;
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<parser::MobTemplate> mobTemplate_;
    std::shared_ptr<const maps::Path> path_;

    std::uint32_t id_;
    MobGeometry geometry_;
    std::string fire2SoundLabel_;

    double hpMod_ = 1, silverMod_ = 1;
    std::int32_t silver_ = 0;
    double nextHit_ = 0;
    // Reload ticks since the reload ran out without a shot, up to one call of the mob routine:
    // the next reload is that much shorter, so a mob fires at its rate although it may only fire
    // when the routine comes round.
    std::uint32_t overdue_ = 0;
    std::int32_t lifes_ = 0;
    double bonusArmor_ = 1;
    std::int32_t pathOffset_ = 0;
    std::int32_t poisonCounter_ = 0, fireCounter_ = 0, woundCounter_ = 0, repairCounter_ = 0;
    std::int32_t poisonDamage_ = 0, fireDamage_ = 0, woundDamage_ = 0;
    double woundSlow_ = 1, reduction_ = 1;
    std::int32_t resCounter_ = 0;
    std::shared_ptr<MobBar> bar_;
    std::shared_ptr<HpBar> hpBar_;
    bool childrenSent_ = false;
    bool hiding_ = false, waiting_ = false;
};

}  // namespace td::game::mobs
