#pragma once

#include <cstdint>

namespace td::parser {

// A boost bought with rubies before a battle and used up by it. What it does is told by its flags.
class BoostTemplate {
public:
    BoostTemplate(uint32_t id, uint32_t cost, double gain) : id_(id), cost_(cost), gain_(gain) {}

    void setHp(bool on) { hp_ = on; }
    void setDamage(bool on) { damage_ = on; }
    void setMining(bool on) { mining_ = on; }

    uint32_t getId() const { return id_; }
    uint32_t getCost() const { return cost_; }
    double getGain() const { return gain_; }
    bool isHp() const { return hp_; }
    bool isDamage() const { return damage_; }
    bool isMinnig() const { return mining_; }

private:
    uint32_t id_;
    uint32_t cost_;
    double gain_;
    bool hp_ = false;
    bool damage_ = false;
    bool mining_ = false;
};

}  // namespace td::parser
