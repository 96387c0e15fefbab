#include "td/game/towers/supply/SupplyAuraHandler.h"

#include "td/game/AuraEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/towers/AuraBar.h"
#include "td/game/towers/ShootingObject.h"

namespace td::game::towers::supply {

void SupplyAuraHandler::initBar() {
    if (bar_) bar_->initSupply(aura_);
}

void SupplyAuraHandler::onRangeChanged() {
    if (!owner() || !owner()->getAura()) return;
    // A range change inside this handler's own announcement (two supply towers answering each
    // other) is announced once more after it rather than within it, so nesting stays shallow
    // and the exchange ends.
    if (announcing_) {
        pending_ = true;
        return;
    }
    announcing_ = true;
    int repeats = 0;
    do {
        pending_ = false;
        auto aura = owner() ? owner()->getAura() : nullptr;
        if (!aura) break;
        AuraEvent event(AuraEvent::SUPPLY_RANGE_CHANGED, aura);
        TowerDispatcher::getInstance()->dispatchEvent(event);
    } while (pending_ && ++repeats < MAX_REPEATS);
    announcing_ = false;
    pending_ = false;
}

}  // namespace td::game::towers::supply
