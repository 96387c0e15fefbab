/*
 * Starts death rays for the player and ends them together. The rays live in the pool under the ray
 * key, and the handler keeps no list of its own: stop() and burning() read the pool each time. The
 * handler itself is made on first use.
 */
#include "td/game/spells/RayHandler.h"

#include "td/game/Pool.h"
#include "td/game/maps/BuildingLayer.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/spells/DeathRay.h"
#include "td/game/spells/SpellUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealRayTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::spells {

std::shared_ptr<RayHandler> RayHandler::instance_;

RayHandler& RayHandler::getInstance() {
    if (!instance_) {
        instance_ = PoolableObject::create<RayHandler>();
        utils::Singletons::enrol(&RayHandler::resetInstance);
    }
    return *instance_;
}

void RayHandler::resetInstance() {
    instance_.reset();
}

std::uint32_t RayHandler::getCost() const {
    const auto& ray = parser::ConfigParser::getInstance().getRay();
    // Without a ray config the price is 0.
    return ray ? ray->getCost() : 0;
}

std::shared_ptr<DeathRay> RayHandler::getRay() {
    auto object = Pool::getInstance().take(SpellUtils::getPoolKey(SpellUtils::RAY_ID),
                                           [] { return PoolableObject::create<DeathRay>(); });
    auto ray = std::static_pointer_cast<DeathRay>(object);
    // The use is spent without a check, so a caller that skips canUse() would still get a ray.
    takeOne();
    auto map = maps::Map::getInstance();
    map->getTowers()->drop();
    map->getFactories()->drop();
    maps::BuildingLayer::addToMap(ray);
    ray->start();
    return ray;
}

void RayHandler::stop() {
    // Works on a copy of the list, so releasing rays in the loop cannot disturb the iteration.
    // Idle rays are passed too; their stop() returns early.
    const auto rays = Pool::getInstance().getList(SpellUtils::getPoolKey(SpellUtils::RAY_ID));
    for (const auto& object : rays) std::static_pointer_cast<DeathRay>(object)->stop(true);
}

std::vector<std::shared_ptr<DeathRay>> RayHandler::burning() {
    std::vector<std::shared_ptr<DeathRay>> list;
    for (const auto& object : Pool::getInstance().getList(SpellUtils::getPoolKey(SpellUtils::RAY_ID))) {
        // Both tests are needed: a pooled ray may be idle, or busy without standing on the map.
        if (object->isBusy() && object->parent()) list.push_back(std::static_pointer_cast<DeathRay>(object));
    }
    return list;
}

void RayHandler::destroy() {
    Spell::destroy();
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::spells
