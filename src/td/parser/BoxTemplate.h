/*
 * Holds the settings of one map object: id and hit points are fixed at construction, the rest is
 * optional and set afterwards.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "td/parser/AuraTemplate.h"

namespace td::parser {

// A breakable map object.
class BoxTemplate {
public:
    BoxTemplate(uint32_t id, uint32_t hp) : id_(id), hp_(hp) {}

    void setSilver(uint32_t silver) { silver_ = silver; }
    void setGold(uint32_t gold) { gold_ = gold; }
    void setRepair(double repair) { repair_ = repair; }
    // The aura is shared, not copied, so a later change to it is seen by every holder.
    void setAura(std::shared_ptr<AuraTemplate> aura) { aura_ = std::move(aura); }

    uint32_t getId() const { return id_; }
    uint32_t getHp() const { return hp_; }
    uint32_t getSilver() const { return silver_; }
    uint32_t getGold() const { return gold_; }
    // Hit points regained per second.
    double getReprair() const { return repair_; }
    const std::shared_ptr<AuraTemplate>& getAura() const { return aura_; }

private:
    uint32_t id_;
    uint32_t hp_;
    uint32_t silver_ = 0;
    uint32_t gold_ = 0;
    double repair_ = 0;
    // Null until setAura is given one, so callers must test it before use.
    std::shared_ptr<AuraTemplate> aura_;
};

}  // namespace td::parser
