#pragma once

#include "td/game/towers/magic/BaseMagic.h"

namespace td::game::towers::magic {

// The energy tower's second branch, two levels: its shots may strip a mob's armour for a while.
class Magic3 : public BaseMagic {
public:
    Magic3();
    void destroy() override;
    void prepareAuraOffsets(std::uint32_t level) override;
    void initAnimations() override;
    void setOffsets(std::uint32_t level) override;
};

}  // namespace td::game::towers::magic
