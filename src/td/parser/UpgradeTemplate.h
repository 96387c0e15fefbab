#pragma once

#include <cstdint>

#include "td/parser/XTemplate.h"

namespace td::parser {

// One upgrade bought with rubies. Its rate, damage and range are factors; every other effect value
// is offered to the shots of the tower or spell it belongs to.
class UpgradeTemplate : public XTemplate {
public:
    UpgradeTemplate(uint32_t id, uint32_t cost) : id_(id), cost_(cost) {}

    void setRate(double factor) { rate_ = factor; }
    void setDamage(double factor) { damage_ = factor; }
    void setRange(double factor) { range_ = factor; }
    void setBuildingCost(double factor) { buildingCost_ = factor; }
    void setUpgradeCost(double factor) { upgradeCost_ = factor; }
    void setBranch(int32_t towerId) { branch_ = towerId; }
    void setHp(uint32_t hp) { hp_ = hp; }
    void setRepair(double repair) { repair_ = repair; }
    void setNumber(uint32_t number) { number_ = number; }
    void setTime(uint32_t time) { time_ = time; }

    uint32_t getId() const { return id_; }
    uint32_t getCost() const { return cost_; }
    double getBuildingCost() const { return buildingCost_; }
    double getUpgradeCost() const { return upgradeCost_; }
    // The tower id this upgrade opens as a branch; -1 opens none.
    int32_t getBranch() const { return branch_; }
    uint32_t getHp() const { return hp_; }
    double getRepair() const { return repair_; }
    uint32_t getNumber() const { return number_; }
    uint32_t getTime() const { return time_; }

private:
    uint32_t id_;
    uint32_t cost_;
    double buildingCost_ = 1;
    double upgradeCost_ = 1;
    uint32_t hp_ = 0;
    double repair_ = 0;
    uint32_t number_ = 0;
    uint32_t time_ = 0;
    int32_t branch_ = -1;
};

}  // namespace td::parser
