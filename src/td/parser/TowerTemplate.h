#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "td/parser/ShootingTemplate.h"
#include "td/parser/UpgradableTemplate.h"

namespace td::parser {

using RealList = std::vector<double>;
using CostList = std::shared_ptr<const std::vector<uint32_t>>;

// Everything the game knows about one kind of tower: a shot per level, the price of each level,
// the currency, the refund share and the towers it can branch into.
class TowerTemplate : public UpgradableTemplate {
public:
    TowerTemplate(uint32_t id, uint32_t maxLevel, std::vector<uint32_t> cost);

    // One shot per entry of the rate list; entry i of each list makes level i.
    void initShots(const std::shared_ptr<const game::Attack>& attack, const RealList& rate,
                   const IdList& damage, const RealList& range);

    // Per-level setters: entry i goes to the shot of level i. A list shorter than the shot levels
    // leaves the levels past its end as they are; entries past the last level are ignored.
    void setSplashRange(const RealList& radii);
    void setSlowTime(const IdList& times);
    void setMultiShot(const IdList& counts);
    void setAura(const RealList& rates, const RealList& damages, const RealList& ranges);
    void setCrit(const RealList& chances, const RealList& damages);
    void setBonus(const RealList& chances, const IdList& damages);
    void setShock(const RealList& chances, const IdList& times);
    void setHeadshot(const RealList& chances, const RealList& shares);
    void setChain(const IdList& numbers, const RealList& ranges);
    void setPoison(const RealList& chances, const RealList& damages, const IdList& times);
    void setWound(const RealList& chances, const RealList& damages, const IdList& times,
                  const RealList& slows);
    void setUndressing(const RealList& chances, const IdList& times, const RealList& reductions);
    void setKiller(const RealList& chances, const IdList& times, const RealList& rates);

    void setRefund(double share) { refund_ = share; }
    void setBranch(std::optional<IdList> ids) { branch_ = std::move(ids); }
    void setInGold(bool inGold) { inGold_ = inGold; }

    uint32_t getId() const { return id_; }
    uint32_t getMaxLevel() const { return maxLevel_; }
    // The price list; a recomputation of an effective tower replaces it with a new list object.
    const CostList& getCost() const { return cost_; }
    double getRefundMod() const { return refund_; }
    // The shot of a level, or none past the last level.
    std::shared_ptr<ShootingTemplate> getShot(uint32_t level) const;
    size_t getShotCount() const { return shots_.size(); }
    const std::optional<IdList>& getBranch() const { return branch_; }
    bool hasBranches() const { return branch_ && !branch_->empty(); }
    virtual bool isBranchAvailable(uint32_t id) const;
    bool isInGold() const { return inGold_; }
    // Index of the currency in the battle's counters: 1 gold, 0 silver.
    uint32_t getResIndex() const { return inGold_ ? 1 : 0; }

    // Price of all levels up to and including this one.
    uint32_t getFullCost(uint32_t level) const;
    // The full cost times the refund share, halves rounded up.
    uint32_t getRefund(uint32_t level) const;
    bool isMaxLevel(uint32_t level) const { return maxLevel_ > 0 && level == maxLevel_ - 1; }

protected:
    template <typename Fn>
    void eachLevel(size_t entries, Fn&& fn);

    uint32_t id_;
    uint32_t maxLevel_;
    std::optional<IdList> branch_;
    bool inGold_ = false;
    CostList cost_;
    double refund_ = 0.5;
    std::vector<std::shared_ptr<ShootingTemplate>> shots_;
};

}  // namespace td::parser
