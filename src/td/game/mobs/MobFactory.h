#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "td/game/maps/Coordinate.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobUtils.h"

namespace td::game::mobs {

// Makes the mob kinds by config id (1 to 15, 21 to 30) and hands them out of the pool.
class MobFactory {
public:
    // A new mob of the kind; none for an id without a kind.
    static std::shared_ptr<Mob> createMob(std::uint32_t id);
    // A mob of the kind from the pool ("mb" + id), prepared for its life; none for an id
    // without a kind.
    static std::shared_ptr<Mob> getMob(std::uint32_t id, std::shared_ptr<const maps::Path> path,
                                       double hpMod = 1, double silverMod = 1, double distance = 0,
                                       std::uint32_t step = 0, bool children = false,
                                       std::optional<maps::Coordinate> childPos = std::nullopt);
    // The geometry of a kind; none for an id without a kind.
    static const MobGeometry* geometry(std::uint32_t id);
};

}  // namespace td::game::mobs
