#pragma once

#include <cstdint>
#include <memory>

#include "td/game/ui/spell/SpellCaster.h"

namespace td::game::ui::spell {

// The caster a spell button of the battle uses for spell `id`: the rock and the mine field
// are held and dropped on the road layer, the death ray is taken at the press and follows the
// finger. None for an id that is no spell.
std::shared_ptr<SpellCaster> makeCaster(std::uint32_t id);

}  // namespace td::game::ui::spell
