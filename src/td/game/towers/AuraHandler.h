#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/parser/AuraTemplate.h"

namespace platform {
class EventDispatcher;
}

namespace td::game::mobs {
class Mob;
}

namespace td::game::towers {

class Aura;
class AuraBack;
class AuraBar;
class ShootingObject;

// The receiving side of the area bonuses: one per shooter. It holds the auras that cover its
// owner, in order of arrival and each once, and combines them per factor into the largest value
// among them (never below 1), so bonuses never stack. It applies the result to its owner (fire
// interval, range, a mob's speed, armour and healing) and draws the icons. It listens to the aura
// events of the bus from start() to stop(); refresh() replaces the held list at any time.
class AuraHandler : public std::enable_shared_from_this<AuraHandler> {
public:
    AuraHandler() = default;
    virtual ~AuraHandler();
    AuraHandler(const AuraHandler&) = delete;
    AuraHandler& operator=(const AuraHandler&) = delete;

    // Binds the owner for a new use: no aura held, new icons, neutral factors.
    virtual void init(ShootingObject& owner);
    // Starts and stops listening to aura events; stopping drops every held aura.
    virtual void start();
    virtual void stop();
    virtual void destroy();
    // The combined factors; 1 while no aura acts.
    virtual double getRate() const { return aura_.getRate(); }
    virtual double getRange() const { return aura_.getRange(); }
    virtual double getDamage() const { return aura_.getDamage(); }

    // Holds the suitable members of the list, in its order and each once, then recombines.
    void refresh(const std::vector<std::shared_ptr<Aura>>& list);
    // Puts the icons on the owner.
    void refreshPosition();
    bool isHealing() const { return aura_.getHealthTime() > 0; }
    // Redraws the icon bar with the extra-speed icon while a killer bonus of `bonusTime` ticks
    // runs (0 when it ends).
    void showBonus(std::uint32_t bonusTime);

    const std::shared_ptr<AuraBar>& getBar() const { return bar_; }
    const std::shared_ptr<AuraBack>& getBack() const { return back_; }
    // The combined record, and the one before the last recombination.
    const parser::AuraTemplate& getAura() const { return aura_; }
    const parser::AuraTemplate& getOldAura() const { return oldAura_; }
    const std::vector<std::shared_ptr<Aura>>& getAuras() const { return auras_; }
    bool isListening() const { return listening_; }
    std::uint32_t getCurrentHpTime() const { return currentHpTime_; }

protected:
    // Whether an aura acts on the owner: it exists, there is an owner, and the owner accepts it.
    virtual bool isAuraSuitable(const std::shared_ptr<Aura>& aura) const;
    // Draws the bar from the combined record.
    virtual void initBar();
    // The owner's range factor changed.
    virtual void onRangeChanged() {}
    void calculateAura();
    ShootingObject* owner() const { return object_; }

    std::vector<std::shared_ptr<Aura>> auras_;
    parser::AuraTemplate aura_;
    parser::AuraTemplate oldAura_;
    std::shared_ptr<AuraBar> bar_;
    std::shared_ptr<AuraBack> back_;

private:
    void onAdd(const std::shared_ptr<Aura>& aura);
    void onRemove(const std::shared_ptr<Aura>& aura);
    void onRangeOf(const std::shared_ptr<Aura>& aura);
    void onRefresh(const std::shared_ptr<Aura>& aura);
    bool holds(const std::shared_ptr<Aura>& aura) const;
    void heal();
    void stopHealing();
    void unsubscribe();

    ShootingObject* object_ = nullptr;
    // The owner when it is a mob: read on every recombination, so looked up once at init.
    mobs::Mob* mob_ = nullptr;
    // A mob's last recombination found no aura and drew nothing: another empty one would
    // change nothing.
    bool settledEmpty_ = false;
    // The bus listened to, while listening.
    std::weak_ptr<platform::EventDispatcher> bus_;
    std::uint32_t currentHpTime_ = 0;
    bool listening_ = false;
};

}  // namespace td::game::towers
