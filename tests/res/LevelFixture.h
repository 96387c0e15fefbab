/*
 * Builds a level in memory, so tests of manifests and loading need no config document. It has one
 * mode with a single wave, and a registry of enemy kinds that carries the links from parent to
 * child.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "td/parser/LevelTemplate.h"
#include "td/parser/MobTemplate.h"

namespace restest {

using namespace td::parser;

// A level on `mapId` whose mode allows `towers` and sends `mobs`; `children` gives kinds that
// release another kind.
inline std::shared_ptr<LevelTemplate> level(std::vector<std::uint32_t> towers,
                                            std::vector<std::uint32_t> mobs,
                                            std::map<std::uint32_t, std::uint32_t> children = {},
                                            std::uint32_t mapId = 7) {
    WaveList waves{std::make_shared<WaveTemplate>(100, std::nullopt, std::move(mobs), 10)};
    auto mode = std::make_shared<ModeTemplate>(0, std::move(waves), std::move(towers), 100);
    auto kinds = std::make_shared<MobList>();
    // The registry receives parents alone: {{1, 21}} adds a template for kind 1 with 21 as its
    // child, and none for 21.
    for (auto [parent, child] : children) {
        auto mob = std::make_shared<MobTemplate>(parent, 10, 1, nullptr, 1, 1);
        mob->setChild(child, 2);
        kinds->push_back(mob);
    }
    mode->setRegistry(kinds, std::make_shared<RealTowerList>());
    auto made = std::make_shared<LevelTemplate>(1, mapId, td::game::maps::Coordinate(0, 0));
    made->addMode(mode);
    return made;
}

}  // namespace restest
