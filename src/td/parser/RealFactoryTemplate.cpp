/*
 * Puts a boostable shot over each of the base's shots and keeps it in two lists, so a refresh
 * through realShots_ also shows in shots_.
 */
#include "td/parser/RealFactoryTemplate.h"

namespace td::parser {

// The parent class is initialised before base_, so the pointer is read here before it is moved
// from.
RealFactoryTemplate::RealFactoryTemplate(std::shared_ptr<const FactoryTemplate> base)
    : FactoryTemplate(*base->getCost(), base->getMaxLevel(), base->getGoldTime(), base->getGold()),
      base_(std::move(base)) {
    shots_.clear();
    for (size_t i = 0; i < base_->getShotCount(); ++i) {
        auto shot = std::make_shared<RealShootingTemplate>(base_->getShot(static_cast<uint32_t>(i)));
        realShots_.push_back(shot);
        shots_.push_back(shot);
    }
    inGold_ = base_->isInGold();
    refund_ = base_->getRefundMod();
}

void RealFactoryTemplate::refresh() {
    inGold_ = base_->isInGold();
    refund_ = base_->getRefundMod();
    cost_ = std::make_shared<const std::vector<uint32_t>>(*base_->getCost());
    for (auto& shot : realShots_) {
        // Each refresh starts from drop(), before the current boost is applied again.
        shot->drop();
        if (boost_) shot->boost(*boost_);
    }
}

}  // namespace td::parser
