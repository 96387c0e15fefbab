#pragma once

#include <cstdint>
#include <vector>

#include "td/parser/TowerTemplate.h"

namespace td::parser {

// The silver mine (object 96): a tower whose levels pay silver instead of shooting. The shot of
// level i has no attack kind, rate 1000 / goldTime[i] (payouts per second), damage gold[i] and range 0.
class FactoryTemplate : public TowerTemplate {
public:
    static constexpr uint32_t ID = 96;

    FactoryTemplate(std::vector<uint32_t> cost, uint32_t maxLevel, IdList goldTime, IdList gold);

    // Milliseconds between two payouts, per level.
    const IdList& getGoldTime() const { return goldTime_; }
    // Silver per payout, per level.
    const IdList& getGold() const { return gold_; }

protected:
    IdList goldTime_;
    IdList gold_;
};

}  // namespace td::parser
