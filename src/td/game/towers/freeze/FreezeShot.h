#pragma once

#include <cstdint>
#include <memory>

#include "td/game/towers/Shot.h"

namespace td::game::towers::freeze {

// The freezing shot: a looping clip centred on the shot's point, always at level 0, ending in
// the frost burst. The slow time it carries is set on it by the damage roll.
class FreezeShot : public Shot {
public:
    static constexpr std::uint32_t FLIGHT_FPS = 20;

    FreezeShot();
    void destroy() override;
    void prepare(std::uint32_t level, double x, double y, double damage,
                 const std::shared_ptr<IBreakable>& target) override;
};

}  // namespace td::game::towers::freeze
