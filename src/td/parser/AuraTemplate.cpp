/*
 * Combines aura values by overwriting them, by keeping the larger of each pair, or by resetting
 * them.
 */
#include "td/parser/AuraTemplate.h"

#include <algorithm>

namespace td::parser {

void AuraTemplate::drop(const AuraTemplate* other) {
    if (other) *this = *other;
}

// Factors do not multiply: 1.2 refreshed with 1.3 gives 1.3, and a factor below 1 never lowers the
// present one.
void AuraTemplate::refresh(const AuraTemplate* other) {
    if (!other) return;
    rate_ = std::max(rate_, other->rate_);
    damage_ = std::max(damage_, other->damage_);
    range_ = std::max(range_, other->range_);
    armor_ = std::max(armor_, other->armor_);
    speed_ = std::max(speed_, other->speed_);
    healthHp_ = std::max(healthHp_, other->healthHp_);
    healthTime_ = std::max(healthTime_, other->healthTime_);
    radius_ = std::max(radius_, other->radius_);
}

void AuraTemplate::clean() {
    rate_ = damage_ = range_ = speed_ = armor_ = 1;
    radius_ = 0;
    healthHp_ = healthTime_ = 0;
}

}  // namespace td::parser
