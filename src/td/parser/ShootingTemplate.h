#pragma once

#include <cstdint>
#include <memory>

#include "td/game/Attack.h"
#include "td/parser/XTemplate.h"

namespace td::parser {

// One attack level of a shooter: a tower level, a mob's attack, a spell's shot, a silver-mine level.
class ShootingTemplate : public XTemplate {
public:
    // The damage of a base shot is a whole number.
    ShootingTemplate(std::shared_ptr<const game::Attack> attack, double rate, uint32_t damage, double range);

    void setSlowTime(uint32_t time) { slowTime_ = time; }
    void setMultiShot(uint32_t count) { multiShots_ = count; }
    uint32_t getSlowTime() const { return slowTime_; }
    uint32_t getMultiShots() const { return multiShots_; }
    // None for the silver mine, or for a label that the config does not declare.
    const std::shared_ptr<const game::Attack>& getAttack() const { return attack_; }

protected:
    std::shared_ptr<const game::Attack> attack_;
    uint32_t slowTime_ = 0;
    uint32_t multiShots_ = 1;
};

}  // namespace td::parser
