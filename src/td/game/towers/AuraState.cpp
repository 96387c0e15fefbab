/*
 * Folds the area bonuses in force on the current map into one 64-bit number, so that two moments
 * of a battle can be compared by a single value. The walk takes the tower layer, then the factory
 * layer, then the mobs. Placed shooters and mobs go through the same helper, which records the
 * combined aura, the radius and the shot time. A missing map, layer or aura handler is skipped.
 */
#include "td/game/towers/AuraState.h"

#include "td/game/StateHash.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/towers/AuraHandler.h"
#include "td/game/towers/BreakableObject.h"
#include "td/game/towers/Tower.h"

namespace td::game::towers {
namespace {

void addRecord(StateHash& hash, const parser::AuraTemplate& aura) {
    hash.add(aura.getRate());
    hash.add(aura.getDamage());
    hash.add(aura.getRange());
    hash.add(aura.getSpeed());
    hash.add(aura.getArmor());
    hash.add(aura.getHealthHp());
    hash.add(aura.getHealthTime());
}

void addShooter(StateHash& hash, const ShootingObject& shooter) {
    if (const auto& handler = shooter.getAuraHandler()) {
        hash.add(handler->getAuras().size());
        addRecord(hash, handler->getAura());
    }
    hash.add(shooter.getRx());
    hash.add(shooter.getShotTime());
}

void addLayer(StateHash& hash, const maps::TowerLayer& layer) {
    hash.add(layer.getAuras().size());
    for (const auto& object : layer.getObjects()) {
        // The two casts are independent: an object that passes both adds its shooter values and
        // then its state, and one that passes neither adds nothing.
        if (auto shooter = std::dynamic_pointer_cast<ShootingObject>(object)) addShooter(hash, *shooter);
        if (auto tower = std::dynamic_pointer_cast<Tower>(object)) hash.add(tower->getState());
    }
    for (const auto& box : layer.getBoxes()) {
        hash.add(box->isBreakable());
        hash.add(box->isAlive());
    }
}

}  // namespace

std::uint64_t auraChecksum() {
    StateHash hash;
    auto map = maps::Map::getInstance();
    if (!map) return hash.value();
    if (const auto& towers = map->getTowers()) addLayer(hash, *towers);
    if (const auto& factories = map->getFactories()) addLayer(hash, *factories);
    if (const auto& mobs = map->getMobs()) {
        for (const auto& mob : mobs->getMobList()) addShooter(hash, *mob);
    }
    return hash.value();
}

}  // namespace td::game::towers
