#pragma once

#include "td/game/towers/AuraHandler.h"

namespace td::game::towers::supply {

// The supply tower's receiver: its bar shows only the range bonus another supply tower gives
// it, and a change of its own range announces its re-sized aura ("supplyRangeChanged").
class SupplyAuraHandler : public AuraHandler {
public:
    // How often one announcement may follow another of this handler within one delivery.
    static constexpr int MAX_REPEATS = 8;

protected:
    void initBar() override;
    void onRangeChanged() override;

private:
    bool announcing_ = false;
    bool pending_ = false;
};

}  // namespace td::game::towers::supply
