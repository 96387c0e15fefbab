#pragma once

#include <cstdint>

#include "td/parser/UpgradableTemplate.h"

namespace td::parser {

// Base of the three spells and of the base gate: the price of one use, in gold.
class SpellTemplate : public UpgradableTemplate {
public:
    explicit SpellTemplate(uint32_t cost) : cost_(cost) {}
    uint32_t getCost() const { return cost_; }

protected:
    uint32_t cost_;
};

}  // namespace td::parser
