/*
 * Turns per-level config lists into one shot per level and answers questions about prices and
 * refunds. initShots() has to run before the per-level setters, because they change only shots
 * that already exist. An effective tower copies shots, prices and refund share from here, so a
 * base tower should be complete before one is built on it.
 */
#include "td/parser/TowerTemplate.h"

#include <algorithm>

#include "td/parser/ConfigNumber.h"

namespace td::parser {

TowerTemplate::TowerTemplate(uint32_t id, uint32_t maxLevel, std::vector<uint32_t> cost)
    : id_(id), maxLevel_(maxLevel), cost_(std::make_shared<const std::vector<uint32_t>>(std::move(cost))) {}

// Visits the levels that have both a list entry and a shot. The template is defined in this source
// file, so a call with a new function type from another one would not link.
template <typename Fn>
void TowerTemplate::eachLevel(size_t entries, Fn&& fn) {
    size_t n = std::min(entries, shots_.size());
    for (size_t i = 0; i < n; ++i) fn(*shots_[i], i);
}

// The rate list alone sets the number of levels; a missing damage or range becomes 0, and surplus
// entries are dropped. Shots are appended, so a second call would add levels rather than replace
// them. All levels share the one attack object.
void TowerTemplate::initShots(const std::shared_ptr<const game::Attack>& attack, const RealList& rate,
                              const IdList& damage, const RealList& range) {
    for (size_t i = 0; i < rate.size(); ++i) {
        uint32_t d = i < damage.size() ? damage[i] : 0;
        double r = i < range.size() ? range[i] : 0;
        shots_.push_back(std::make_shared<ShootingTemplate>(attack, rate[i], d, r));
    }
}

void TowerTemplate::setSplashRange(const RealList& radii) {
    eachLevel(radii.size(), [&](ShootingTemplate& s, size_t i) { s.setSplash(radii[i]); });
}

// A level without an entry keeps the shot's initial slow time of 0.
void TowerTemplate::setSlowTime(const IdList& times) {
    eachLevel(times.size(), [&](ShootingTemplate& s, size_t i) { s.setSlowTime(times[i]); });
}

// A level without an entry keeps the shot's initial count of 1.
void TowerTemplate::setMultiShot(const IdList& counts) {
    eachLevel(counts.size(), [&](ShootingTemplate& s, size_t i) { s.setMultiShot(counts[i]); });
}

void TowerTemplate::setAura(const RealList& rates, const RealList& damages, const RealList& ranges) {
    size_t n = std::min({rates.size(), damages.size(), ranges.size()});
    eachLevel(n, [&](ShootingTemplate& s, size_t i) {
        // Each level gets an aura object of its own, so setting one level's values leaves the
        // others alone.
        auto aura = std::make_shared<AuraTemplate>();
        aura->setForTower(true);
        aura->setRate(rates[i]);
        aura->setDamage(damages[i]);
        aura->setRange(ranges[i]);
        s.setAura(std::move(aura));
    });
}

// A level gets the effect only when every list has an entry for it: three chances and two damages
// set levels 0 and 1. The paired setters below follow the same rule.
void TowerTemplate::setCrit(const RealList& chances, const RealList& damages) {
    eachLevel(std::min(chances.size(), damages.size()),
              [&](ShootingTemplate& s, size_t i) { s.setCrit(chances[i], damages[i]); });
}

void TowerTemplate::setBonus(const RealList& chances, const IdList& damages) {
    eachLevel(std::min(chances.size(), damages.size()),
              [&](ShootingTemplate& s, size_t i) { s.setBonus(chances[i], damages[i]); });
}

void TowerTemplate::setShock(const RealList& chances, const IdList& times) {
    eachLevel(std::min(chances.size(), times.size()),
              [&](ShootingTemplate& s, size_t i) { s.setShock(chances[i], times[i]); });
}

void TowerTemplate::setHeadshot(const RealList& chances, const RealList& shares) {
    eachLevel(std::min(chances.size(), shares.size()),
              [&](ShootingTemplate& s, size_t i) { s.setHeadshot(chances[i], shares[i]); });
}

void TowerTemplate::setChain(const IdList& numbers, const RealList& ranges) {
    eachLevel(std::min(numbers.size(), ranges.size()),
              [&](ShootingTemplate& s, size_t i) { s.setChain(numbers[i], ranges[i]); });
}

void TowerTemplate::setPoison(const RealList& chances, const RealList& damages, const IdList& times) {
    eachLevel(std::min({chances.size(), damages.size(), times.size()}),
              [&](ShootingTemplate& s, size_t i) { s.setPoison(chances[i], damages[i], times[i]); });
}

// The shortest of the four lists decides: lengths 3, 3, 2 and 3 leave level 2 without a wound from
// this call.
void TowerTemplate::setWound(const RealList& chances, const RealList& damages, const IdList& times,
                             const RealList& slows) {
    eachLevel(std::min({chances.size(), damages.size(), times.size(), slows.size()}),
              [&](ShootingTemplate& s, size_t i) { s.setWound(chances[i], damages[i], times[i], slows[i]); });
}

void TowerTemplate::setUndressing(const RealList& chances, const IdList& times, const RealList& reductions) {
    eachLevel(std::min({chances.size(), times.size(), reductions.size()}),
              [&](ShootingTemplate& s, size_t i) { s.setUndressing(chances[i], times[i], reductions[i]); });
}

void TowerTemplate::setKiller(const RealList& chances, const IdList& times, const RealList& rates) {
    eachLevel(std::min({chances.size(), times.size(), rates.size()}),
              [&](ShootingTemplate& s, size_t i) { s.setKiller(chances[i], times[i], rates[i]); });
}

// Hands out the stored shot itself, not a copy, so changes made to it show in the tower.
std::shared_ptr<ShootingTemplate> TowerTemplate::getShot(uint32_t level) const {
    return level < shots_.size() ? shots_[level] : nullptr;
}

// A tower as read opens no branch, even if it lists some; the effective tower overrides this with
// the branches its owned upgrades open.
bool TowerTemplate::isBranchAvailable(uint32_t) const {
    return false;
}

uint32_t TowerTemplate::getFullCost(uint32_t level) const {
    uint32_t sum = 0;
    // Widened before adding 1, so that with a 64-bit size the largest level does not wrap to 0. A
    // level past the price list gives the sum of all prices.
    size_t n = std::min<size_t>(static_cast<size_t>(level) + 1, cost_->size());
    for (size_t i = 0; i < n; ++i) sum += (*cost_)[i];
    return sum;
}

// Prices 70 and 55 at level 1 make 125; with the initial share of 0.5 that is 62.5, refunded as
// 63.
uint32_t TowerTemplate::getRefund(uint32_t level) const {
    return ConfigNumber::roundToUint(getFullCost(level) * refund_);
}

}  // namespace td::parser
