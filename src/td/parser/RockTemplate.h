#pragma once

#include <cstdint>

#include "td/parser/SpellTemplate.h"

namespace td::parser {

// The rock spell (object 32) and the base gate (object 95, price 0): hit points and repair.
class RockTemplate : public SpellTemplate {
public:
    static constexpr uint32_t ID = 32;
    static constexpr uint32_t GATE_ID = 95;

    RockTemplate(uint32_t hp, uint32_t cost) : SpellTemplate(cost), hp_(hp) {}

    uint32_t getHp() const { return hp_; }
    // Hit points regained per second.
    double getRepair() const { return repair_; }

protected:
    uint32_t hp_;
    double repair_ = 0;
};

}  // namespace td::parser
