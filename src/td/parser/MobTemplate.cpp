/*
 * Computes a mob's survival power afresh on each call, so a later setPower counts.
 */
#include "td/parser/MobTemplate.h"

#include "td/parser/ConfigNumber.h"

namespace td::parser {

MobTemplate::MobTemplate(uint32_t id, uint32_t hp, double speed, std::shared_ptr<ShootingTemplate> shot,
                         uint32_t time, uint32_t silver)
    : id_(id), hp_(hp), speed_(speed), shot_(std::move(shot)), time_(time), silver_(silver) {}

uint32_t MobTemplate::getRealPower() const {
    // Power 1, hp 100 and speed 0.5 give 51.
    return ConfigNumber::toUint(power_ * hp_ * speed_ + 1);
}

}  // namespace td::parser
