#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BattleFixture.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobFactory.h"
#include "td/game/towers/Shot.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MapTemplate.h"

namespace td::game::testing {

inline std::string mobConfig() {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/battle/fixtures/mobs.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The battle world with the mob kinds of fixtures/mobs.xml, its 4 by 4 map set up and the mob
// layer on its two routes.
class MobFixture : public BattleFixture {
protected:
    void SetUp() override { restart(60); }

    void restart(std::uint32_t fps, bool device2014 = false) {
        start(fps);
        BattleHost::get().device2014 = device2014;
        parser::ConfigParser::resetInstance();
        parser::ConfigParser::setDocument(mobConfig());
        auto& config = parser::ConfigParser::getInstance();
        maps::Map::getInstance()->initGrid(*config.getMapTemplate(1));
        layer = maps::MobLayer::getInstance();
        layer->init(1);
    }

    std::shared_ptr<parser::LevelTemplate> level(std::uint32_t mode = 0) {
        auto lvl = parser::ConfigParser::getInstance().getLocations()[0]->getLevel(0, mode);
        return lvl;
    }

    // A wave mob of the kind on a route, listed and on the field.
    std::shared_ptr<mobs::Mob> spawn(std::uint32_t id, std::size_t route = 0) {
        auto mob = mobs::MobFactory::getMob(id, layer->getPaths()[route]);
        layer->add(mob);
        return mob;
    }

    // A plain shot of this damage landing on the mob at once.
    std::shared_ptr<towers::Shot> shotAt(const std::shared_ptr<mobs::Mob>& mob, double damage) {
        return Pool::getInstance().getShot(99, mob->getX(), mob->getY(), damage, mob);
    }
    void hit(const std::shared_ptr<mobs::Mob>& mob, double damage) {
        auto shot = shotAt(mob, damage);
        shot->prepareHit();
    }

    std::shared_ptr<maps::MobLayer> layer;
};

}  // namespace td::game::testing
