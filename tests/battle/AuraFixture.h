#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TowerFixture.h"
#include "td/game/AuraEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobFactory.h"
#include "td/game/towers/Aura.h"
#include "td/game/towers/AuraHandler.h"
#include "td/parser/AuraTemplate.h"

namespace td::game::testing {

// A shooter that only stands somewhere: the owner of a hand-made aura.
class Spot : public towers::ShootingObject {};

// The aura tests' world (fixtures/auras.xml): the tower tests' battlefield with the supply tower,
// mobs and map objects with auras, and hand-made emitters.
class AuraFixture : public TowerFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/battle/fixtures/auras.xml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        parser::ConfigParser::resetInstance();
        parser::ConfigParser::setDocument(text.str());
        profile::ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
        towers::TowerKinds::registerAll();
    }

    static maps::Coordinate centre(std::uint32_t cell) {
        return maps::Map::getInstance()->getCenters()[cell];
    }

    // An aura record for towers or for mobs.
    static std::shared_ptr<parser::AuraTemplate> record(bool forTower, double damage = 1, double rate = 1,
                                                        double range = 1) {
        auto aura = std::make_shared<parser::AuraTemplate>();
        aura->setForTower(forTower);
        aura->setForMob(!forTower);
        aura->setDamage(damage);
        aura->setRate(rate);
        aura->setRange(range);
        return aura;
    }

    // An emitter at a point with an aura of these radii, announced on the bus.
    std::shared_ptr<towers::Aura> emit(std::shared_ptr<parser::AuraTemplate> aura, double x, double y,
                                       double rx = 100, double ry = 50) {
        auto spot = PoolableObject::create<Spot>();
        spot->setPosition(x, y);
        spots.push_back(spot);
        auto emitted = std::make_shared<towers::Aura>(std::move(aura));
        emitted->init(*spot, rx, ry);
        announce(AuraEvent::ADD_AURA, emitted);
        return emitted;
    }
    static void announce(std::string_view type, const std::shared_ptr<towers::Aura>& aura) {
        AuraEvent event(type, aura);
        TowerDispatcher::getInstance()->dispatchEvent(event);
    }

    // A mob of the kind on the first route, listed, its target point moved onto (x, y).
    std::shared_ptr<mobs::Mob> mobAt(std::uint32_t id, double x, double y) {
        auto layer = maps::Map::getInstance()->getMobs();
        auto mob = mobs::MobFactory::getMob(id, layer->getPaths()[0]);
        layer->add(mob);
        mob->setPosition(x - (mob->getTargetX() - mob->getX()), y - (mob->getTargetY() - mob->getY()));
        return mob;
    }

    static const parser::AuraTemplate& combined(const towers::ShootingObject& object) {
        return object.getAuraHandler()->getAura();
    }

    std::vector<std::shared_ptr<Spot>> spots;
};

}  // namespace td::game::testing
