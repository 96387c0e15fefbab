#pragma once

#include "td/game/towers/magic/BaseMagic.h"

namespace td::game::towers::magic {

// The energy tower's first branch, two levels: after a killing shot it fires faster for a while.
class Magic2 : public BaseMagic {
public:
    Magic2();
    void destroy() override;
    void prepareAuraOffsets(std::uint32_t level) override;
    void initAnimations() override;
    void setOffsets(std::uint32_t level) override;
};

}  // namespace td::game::towers::magic
