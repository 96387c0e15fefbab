#include "td/parser/ModeTemplate.h"

#include <algorithm>

namespace td::parser {
namespace {

bool contains(const std::vector<uint32_t>& list, uint32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

ModeTemplate::ModeTemplate(uint32_t id, std::optional<WaveList> waves, std::vector<uint32_t> towers,
                           uint32_t startSilver)
    : id_(id), waves_(std::move(waves)), towers_(std::move(towers)), startSilver_(startSilver) {
    if (!waves_) return;
    // A mode brings a handful of kinds: a look along the list beats a hash set. The list is
    // made once, with room for every id the waves name.
    size_t named = 0;
    for (const auto& wave : *waves_) named += wave->getIds().size();
    mobs_.reserve(named);
    for (const auto& wave : *waves_) {
        for (uint32_t mob : wave->getIds()) {
            if (!contains(mobs_, mob)) mobs_.push_back(mob);
        }
    }
}

void ModeTemplate::setRegistry(std::shared_ptr<const MobList> mobs,
                               std::shared_ptr<const RealTowerList> towers) {
    mobTemplates_ = std::move(mobs);
    towerTemplates_ = std::move(towers);
}

bool ModeTemplate::hasTower(uint32_t id) const {
    return contains(towers_, id);
}

bool ModeTemplate::hasMob(uint32_t id) const {
    if (contains(mobs_, id)) return true;
    if (!mobTemplates_ || mobTemplates_->empty()) return false;
    for (uint32_t kind : mobs_) {
        // A kind the config lacks plays as its first mob kind.
        auto it = std::find_if(mobTemplates_->begin(), mobTemplates_->end(),
                               [kind](const auto& mob) { return mob->getId() == kind; });
        const auto& mob = it != mobTemplates_->end() ? *it : mobTemplates_->front();
        if (mob->hasChild() && mob->getChildId() == id) return true;
    }
    return false;
}

uint32_t ModeTemplate::getMaxTowerLevel(uint32_t id) const {
    if (maxTowerLevels_) {
        for (const auto& cap : *maxTowerLevels_) {
            if (cap.getX() == id) return static_cast<uint32_t>(cap.getY());
        }
    }
    if (towerTemplates_) {
        for (const auto& tower : *towerTemplates_) {
            if (tower->getId() == id) return tower->getMaxLevel();
        }
    }
    return 0;
}

}  // namespace td::parser
