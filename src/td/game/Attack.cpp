/*
 * Compares the label once, at construction, and picks the hint by the flags; chaos and unknown
 * labels share the general hint.
 */
#include "td/game/Attack.h"

#include <utility>

namespace td::game {

Attack::Attack(std::string label)
    : label_(std::move(label)),
      magic_(label_ == "magic"),
      mechanic_(label_ == "mechanic"),
      chaos_(label_ == "chaos") {}

const char* Attack::getHint() const {
    if (mechanic_) return "HINT_ATTACK_MECH";
    if (magic_) return "HINT_ATTACK_ENERGY";
    return "HINT_ATTACK";
}

}  // namespace td::game
