/*
 * Fills a shot's starting values; rate, damage and range are inherited, so they are assigned in
 * the body.
 */
#include "td/parser/ShootingTemplate.h"

#include <utility>

namespace td::parser {

ShootingTemplate::ShootingTemplate(std::shared_ptr<const game::Attack> attack, double rate, uint32_t damage,
                                   double range)
    : attack_(std::move(attack)) {
    rate_ = rate;
    damage_ = damage;
    range_ = range;
}

}  // namespace td::parser
