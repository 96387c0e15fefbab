#pragma once

#include <cstdint>
#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/towers/Shot.h"

namespace td::game::towers::magic {

// The glowing projectile of a magic tower: a looping clip centred on the shot's point, at the
// base speed, ending in the impact clip of its tower at the shot's level. All levels look alike;
// the level only separates the pool lists.
class BaseMagicShot : public Shot {
public:
    static constexpr std::uint32_t FLIGHT_FPS = 10;

    BaseMagicShot(int id, BattleClip::Frames& frames, const char* prefix);
    void prepare(std::uint32_t level, double x, double y, double damage,
                 const std::shared_ptr<IBreakable>& target) override;
    void destroy() override;

private:
    BattleClip::Frames* frames_;
};

class MagicShot : public BaseMagicShot {
public:
    MagicShot();
};

class Magic2Shot : public BaseMagicShot {
public:
    Magic2Shot();
};

class Magic3Shot : public BaseMagicShot {
public:
    Magic3Shot();
};

}  // namespace td::game::towers::magic
