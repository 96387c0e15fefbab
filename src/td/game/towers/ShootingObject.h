#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/game/IBreakable.h"
#include "td/game/IShootable.h"
#include "td/game/maps/Coordinate.h"
#include "td/game/towers/IAurable.h"
#include "td/game/towers/SelectingObject.h"

namespace td::parser {
class ShootingTemplate;
}

namespace td::game::towers {

class Aura;
class AuraHandler;
class Shot;

// The base of everything that fires or emits an aura: the reload counter on the game clock,
// the elliptic range, the target choice of a volley and the damage roll of each pick. Every
// chance is drawn from the gameplay stream of the random source.
class ShootingObject : public SelectingObject, public IShootable, public IAurable {
public:
    // Reload ticks a second and the shortest shot time, class-wide: 10 and 2 at 60 frames a
    // second, 15 and 1 at 30. Set when a shooter is made; back to those of 60 frames a second
    // when the process-wide objects end.
    static inline std::uint32_t COUNTER_FPS = 10;
    static inline std::uint32_t MIN_SHOT_TIME = 2;
    static void resetCounters();

    void init() override;
    void startAnimation() override;
    void release() override;
    void destroy() override;

    // The receiver of the area bonuses; a plain handler unless the kind makes its own.
    virtual std::shared_ptr<AuraHandler> createAuraHandler();
    // The own aura made from the template's aura record (called only when there is one).
    virtual std::shared_ptr<Aura> createAura();
    // Whether an aura acts on this object: not its own, and the range centre lies in the aura's
    // ellipse (its edge included). Kinds narrow it by the aura's audience.
    virtual bool isAuraSuitable(const Aura& aura) const;
    // One reload tick.
    virtual void handleCounter();
    virtual void calculateShotTime();
    virtual void startCounter();
    virtual void stopCounter();
    virtual void calculateRadius();
    bool canShoot() const override;
    // The damage roll for one pick; none when the kind makes no shot.
    virtual std::shared_ptr<Shot> getShot(const std::shared_ptr<IBreakable>& target);
    // The target choice of a volley. The candidates are walked as given: the caller hands a
    // list that the volley cannot change.
    Shots shoot(const Targets& targets) override;
    virtual void playShotSound();
    virtual bool isMobShootable(const IBreakable& target) const;
    // The projectile of a pick; the base makes none.
    virtual std::shared_ptr<Shot> createShot(double damage, const std::shared_ptr<IBreakable>& target);
    bool isInRange(const IBreakable& target) const override;
    virtual bool isInRange2(double tx, double ty, double rx, double ry) const;

    const std::shared_ptr<const parser::ShootingTemplate>& getTemplate() const { return template_; }
    const std::shared_ptr<AuraHandler>& getAuraHandler() const { return auraHandler_; }
    const std::shared_ptr<Aura>& getAura() const { return aura_; }
    maps::Coordinate getAuraOffset() const override { return auraOffset_; }
    maps::Coordinate getAuraBarOffset() const { return auraBarOffset_; }
    maps::Coordinate getAuraBackOffset() const { return auraBackOffset_; }
    double getAuraBackMod() const { return auraBackMod_; }

    std::uint32_t getShotCounter() const { return shotCounter_; }
    std::uint32_t getShotTime() const { return shotTime_; }
    std::uint32_t getBonusTime() const { return bonusTime_; }
    double getRx() const { return rx_; }
    double getRy() const { return ry_; }
    // Where the range ellipse is centred, from the object's place.
    maps::Coordinate getRangeOffset() const { return rangeOffset_; }
    const std::string& getSoundLabel() const { return soundLabel_; }

    // Whether a real lies in an ellipse of radii rx, ry around the origin; a radius of 0 or
    // less takes only the offset 0 on its axis.
    static bool inEllipse(double dx, double dy, double rx, double ry);
    // A non-negative real cut to a whole number of ticks; 0 for anything not positive or not
    // finite, the largest count for anything beyond it.
    static std::uint32_t ticks(double value);

protected:
    void setUp() override;
    void setTemplate(std::shared_ptr<const parser::ShootingTemplate> shootingTemplate) {
        template_ = std::move(shootingTemplate);
    }
    // The rate is a positive number: the object fires and counts its reload.
    bool hasRate() const;
    // The aura icon bar shows the combined aura, with the extra-speed icon while a killer bonus
    // of `bonus` ticks runs.
    virtual void refreshAuraBar(std::uint32_t bonus);
    // Gives the own aura this object and its radii.
    virtual void placeAura(double rx, double ry);

    std::shared_ptr<const parser::ShootingTemplate> template_;
    std::shared_ptr<AuraHandler> auraHandler_;
    std::shared_ptr<Aura> aura_;
    double auraBackMod_ = 1;
    std::uint32_t shotCounter_ = 0;
    std::uint32_t shotTime_ = 0;
    std::uint32_t bonusTime_ = 0;
    double rx_ = 0;
    double ry_ = 0;
    std::string soundLabel_;
    maps::Coordinate rangeOffset_{0, 0};
    maps::Coordinate auraOffset_{0, 0};
    maps::Coordinate auraBarOffset_{0, 0};
    maps::Coordinate auraBackOffset_{0, 0};

private:
    bool counting_ = false;
};

}  // namespace td::game::towers
