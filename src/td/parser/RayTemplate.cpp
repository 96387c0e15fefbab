/*
 * Passes the cost to the spell base and packs the rest into one shot, except the time, which stays
 * beside it.
 */
#include "td/parser/RayTemplate.h"

namespace td::parser {

RayTemplate::RayTemplate(std::shared_ptr<const game::Attack> attack, uint32_t damage, double range,
                         double rate, uint32_t time, uint32_t cost)
    : SpellTemplate(cost),
      template_(std::make_shared<ShootingTemplate>(std::move(attack), rate, damage, range)),
      time_(time) {
    template_->setSplash(range);
}

}  // namespace td::parser
