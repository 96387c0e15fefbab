/*
 * Collects the auras acting on one owner and turns them into effects on it. Bus events and
 * refresh() change the held list, and calculateAura() then rebuilds the combined record, compares
 * it with the previous one and passes on the factors that differ. Towers get the bar of icons,
 * mobs the back, speed, armour and healing. init() must bind an owner before anything can take
 * effect, and the handler must be owned by a shared_ptr, since both its listeners and its clock
 * step are registered through one.
 */
#include "td/game/towers/AuraHandler.h"

#include <algorithm>

#include "td/game/AuraEvent.h"
#include "td/game/GameClock.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/mobs/Mob.h"
#include "td/game/towers/Aura.h"
#include "td/game/towers/AuraBack.h"
#include "td/game/towers/AuraBar.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/towers/Tower.h"

namespace td::game::towers {
namespace {

double healRate(std::uint32_t interval) {
    // An interval of 500 becomes a rate of 2. The interval must not be 0, which the callers check
    // first.
    return 1000.0 / static_cast<double>(interval);
}

}  // namespace

AuraHandler::~AuraHandler() {
    // A handler dropped without destroy() must not leave its listeners on the bus.
    if (listening_) unsubscribe();
}

void AuraHandler::init(ShootingObject& owner) {
    // The previous use's clock step and listeners go before the owner is replaced, so neither can
    // act on the new one.
    stopHealing();
    if (listening_) unsubscribe();
    object_ = &owner;
    mob_ = dynamic_cast<mobs::Mob*>(&owner);
    settledEmpty_ = false;
    auras_.clear();
    if (bar_) bar_->destroy();
    if (back_) back_->destroy();
    auto* tower = dynamic_cast<Tower*>(&owner);
    // An owner that is not a tower still gets a bar, built for id 0.
    bar_ = std::make_shared<AuraBar>(tower ? tower->getId() : 0);
    back_.reset();
    if (mob_) back_ = std::make_shared<AuraBack>(mob_->getId());
    aura_ = parser::AuraTemplate();
    oldAura_ = parser::AuraTemplate();
}

void AuraHandler::start() {
    if (listening_) return;
    listening_ = true;
    auto bus = TowerDispatcher::getInstance();
    bus_ = bus;
    // The listeners hold the handler weakly, so the bus does not keep it alive.
    std::weak_ptr<AuraHandler> weak = weak_from_this();
    using On = void (AuraHandler::*)(const std::shared_ptr<Aura>&);
    const std::pair<std::string_view, On> table[] = {
        {AuraEvent::ADD_AURA, &AuraHandler::onAdd},
        {AuraEvent::REMOVE_AURA, &AuraHandler::onRemove},
        {AuraEvent::REFRESH_AURA, &AuraHandler::onRefresh},
        {AuraEvent::SUPPLY_RANGE_CHANGED, &AuraHandler::onRangeOf},
    };
    for (const auto& [type, on] : table) {
        bus->addEventListener(type, this, [weak, on = on](platform::Event& event) {
            auto handler = weak.lock();
            auto* aura = dynamic_cast<AuraEvent*>(&event);
            // A handler stopped earlier in the same delivery takes nothing more.
            if (!handler || !aura || !handler->listening_) return;
            ((*handler).*on)(aura->getAura());
        });
    }
}

void AuraHandler::unsubscribe() {
    // Cleared before the removal, because the listeners test this flag even while an event is
    // being delivered.
    listening_ = false;
    auto bus = bus_.lock();
    bus_.reset();
    if (!bus) return;
    // These types must match the table in start(): a type missing here would stay registered.
    for (auto type : {AuraEvent::ADD_AURA, AuraEvent::REMOVE_AURA, AuraEvent::REFRESH_AURA,
                      AuraEvent::SUPPLY_RANGE_CHANGED})
        bus->removeEventListener(type, this);
}

void AuraHandler::stop() {
    stopHealing();
    if (listening_) unsubscribe();
    auras_.clear();
    // Recombining the emptied list returns neutral factors to the owner, so a range raised to 1.5
    // is recalculated at 1.
    calculateAura();
}

void AuraHandler::destroy() {
    // Must run while the owner is still bound, since calculateAura() does nothing without one.
    stop();
    if (bar_) bar_->destroy();
    if (back_) back_->destroy();
    bar_.reset();
    back_.reset();
    auras_.clear();
    object_ = nullptr;
    mob_ = nullptr;
    settledEmpty_ = false;
}

bool AuraHandler::holds(const std::shared_ptr<Aura>& aura) const {
    return std::find(auras_.begin(), auras_.end(), aura) != auras_.end();
}

bool AuraHandler::isAuraSuitable(const std::shared_ptr<Aura>& aura) const {
    return aura && object_ && object_->isAuraSuitable(*aura);
}

void AuraHandler::refresh(const std::vector<std::shared_ptr<Aura>>& list) {
    auras_.clear();
    for (const auto& aura : list) {
        // holds() searches the list being built, so an aura passed twice is kept once, at its
        // first place.
        if (!holds(aura) && isAuraSuitable(aura)) auras_.push_back(aura);
    }
    // Most of a crowd of mobs stands under no aura, second after second: nothing to recombine.
    if (auras_.empty() && settledEmpty_) {
        // A full pass would leave both records equal too, so getOldAura() reads the same after the
        // shortcut.
        oldAura_ = aura_;
        return;
    }
    calculateAura();
}

void AuraHandler::onAdd(const std::shared_ptr<Aura>& aura) {
    if (holds(aura) || !isAuraSuitable(aura)) return;
    auras_.push_back(aura);
    calculateAura();
}

void AuraHandler::onRemove(const std::shared_ptr<Aura>& aura) {
    if (!aura) return;
    auto it = std::find(auras_.begin(), auras_.end(), aura);
    if (it == auras_.end()) return;
    auras_.erase(it);
    calculateAura();
}

void AuraHandler::onRefresh(const std::shared_ptr<Aura>&) {
    // The factors are read anew from the held auras, whichever aura the event names.
    calculateAura();
}

void AuraHandler::onRangeOf(const std::shared_ptr<Aura>& aura) {
    if (!aura) return;
    bool held = holds(aura);
    bool suitable = isAuraSuitable(aura);
    // A changed range can bring the owner inside or leave it outside. When holding and suitability
    // already agree, nothing is recombined.
    if (suitable && !held) {
        auras_.push_back(aura);
        calculateAura();
    } else if (held && !suitable) {
        auras_.erase(std::find(auras_.begin(), auras_.end(), aura));
        calculateAura();
    }
}

void AuraHandler::calculateAura() {
    settledEmpty_ = false;
    if (!object_) return;
    // The owner may release itself from a step this recombination starts.
    auto keep = object_->weak_from_this().lock();
    oldAura_ = aura_;
    aura_.clean();
    for (const auto& aura : auras_) aura_.refresh(aura->getTemplate());
    // Each setter runs only on a change: held rates of 1.2 and 1.5 combine to 1.5, and if the old
    // rate was 1.5 the shot time is left alone.
    if (aura_.getRate() != oldAura_.getRate()) object_->calculateShotTime();
    if (aura_.getRange() != oldAura_.getRange()) {
        object_->calculateRadius();
        onRangeChanged();
    }
    // The calls above may have led to destroy(), which clears the owner.
    if (!object_) return;
    // The old step must be removed before currentHpTime_ is overwritten, as removal needs the rate
    // it was added at. Going from 1000 to 500 removes rate 1 and then adds rate 2.
    if (aura_.getHealthTime() != oldAura_.getHealthTime()) stopHealing();
    if (aura_.getHealthTime() > 0) {
        currentHpTime_ = aura_.getHealthTime();
        GameClock::add(healRate(currentHpTime_), shared_from_this(), &AuraHandler::heal);
    } else {
        stopHealing();
    }
    if (mob_) {
        if (aura_.getSpeed() != oldAura_.getSpeed()) mob_->accelerate(aura_.getSpeed());
        if (aura_.getArmor() != oldAura_.getArmor()) mob_->addArmor(aura_.getArmor());
        mob_->setHealing(isHealing());
        if (back_) back_->init(aura_);
    } else {
        initBar();
    }
    refreshPosition();
    // Only a mob can settle, and only if it is still bound after the calls above. The flag is set
    // last so that refresh() skips work only after a complete pass.
    settledEmpty_ = mob_ && object_ && auras_.empty();
}

void AuraHandler::stopHealing() {
    // 0 means that no step is registered, so repeated calls do nothing.
    if (currentHpTime_ == 0) return;
    GameClock::remove(healRate(currentHpTime_), this, &AuraHandler::heal);
    currentHpTime_ = 0;
}

void AuraHandler::heal() {
    // The step is registered for any owner with a healing interval, but only a living mob gains
    // health.
    if (mob_ && mob_->isAlive()) mob_->heal(aura_.getHealthHp());
}

void AuraHandler::initBar() {
    if (bar_) bar_->init(aura_, 0);
}

void AuraHandler::showBonus(std::uint32_t bonusTime) {
    // A mob's bar is not filled here, so it stays empty and off the display.
    if (!object_ || mob_) return;
    if (bar_) bar_->init(aura_, bonusTime);
    refreshPosition();
}

void AuraHandler::refreshPosition() {
    if (!object_) return;
    if (bar_) {
        auto at = object_->getAuraBarOffset();
        bar_->setPosition(static_cast<float>(at.getX()), static_cast<float>(at.getY()));
        if (bar_->isEmpty()) {
            if (bar_->parent() == object_) object_->removeChild(bar_.get());
        } else {
            // The bar is taken off and added again on each pass, so it comes after children added
            // since. The back goes in at index 0 instead, and stays put once attached.
            if (bar_->parent() == object_) object_->removeChild(bar_.get());
            object_->addChild(bar_);
        }
    }
    if (back_) {
        auto at = object_->getAuraBackOffset();
        back_->setPosition(static_cast<float>(at.getX()), static_cast<float>(at.getY()));
        if (back_->isEmpty()) {
            if (back_->parent() == object_) object_->removeChild(back_.get());
        } else {
            // The scale is set only in this branch because setMod() ignores an empty back.
            back_->setMod(object_->getAuraBackMod());
            if (back_->parent() != object_) object_->addChildAt(back_, 0);
        }
    }
}

}  // namespace td::game::towers
