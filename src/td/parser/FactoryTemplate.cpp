#include "td/parser/FactoryTemplate.h"

namespace td::parser {

FactoryTemplate::FactoryTemplate(std::vector<uint32_t> cost, uint32_t maxLevel, IdList goldTime, IdList gold)
    : TowerTemplate(ID, maxLevel, std::move(cost)), goldTime_(std::move(goldTime)), gold_(std::move(gold)) {
    for (uint32_t i = 0; i < maxLevel && i < goldTime_.size() && i < gold_.size(); ++i) {
        // A time of 0 would pay infinitely often; such a level never pays (the reader refuses it).
        double rate = goldTime_[i] == 0 ? 0.0 : 1000.0 / goldTime_[i];
        shots_.push_back(std::make_shared<ShootingTemplate>(nullptr, rate, gold_[i], 0.0));
    }
}

}  // namespace td::parser
