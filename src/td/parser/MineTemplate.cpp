/*
 * Wraps the attack, damage and trigger range in a shot of rate 0, then sets the splash radius on
 * it separately.
 */
#include "td/parser/MineTemplate.h"

namespace td::parser {

MineTemplate::MineTemplate(std::shared_ptr<const game::Attack> attack, uint32_t damage, double range,
                           double splash, uint32_t number, uint32_t cost)
    : SpellTemplate(cost),
      template_(std::make_shared<ShootingTemplate>(std::move(attack), 0.0, damage, range)),
      number_(number) {
    template_->setSplash(splash);
}

}  // namespace td::parser
