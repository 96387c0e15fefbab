/*
 * Keeps the battle's mobs, routes and loose objects, and hands shots on to the tower layer. init()
 * builds the routes and installs the layer as the shot field; mobs then enter through add() and
 * leave through remove() for the field and removeFromList() for the list, two separate steps.
 * Walks whose calls may change the list, as in killAll(), stop() and checkAuras(), run over a
 * copy. add(), remove() and the shot methods use Map's instance unchecked, so Map has to exist
 * before them.
 */
#include "td/game/maps/MobLayer.h"

#include <algorithm>

#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/Gold.h"
#include "td/game/mobs/Loot.h"
#include "td/game/mobs/LootHelper.h"
#include "td/game/mobs/Mob.h"
#include "td/game/towers/Aura.h"
#include "td/game/towers/AuraHandler.h"
#include "td/game/towers/Shot.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MapTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::maps {

std::shared_ptr<MobLayer> MobLayer::instance_;

std::shared_ptr<MobLayer> MobLayer::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<MobLayer>();
        utils::Singletons::enrol(&MobLayer::resetInstance);
    }
    return instance_;
}

void MobLayer::resetInstance() {
    // The shot field is reset only while it is this layer; another one installed in the meantime
    // stays.
    if (instance_ && towers::ShotField::get() == instance_) towers::ShotField::resetInstance();
    instance_.reset();
}

void MobLayer::init(std::uint32_t mapId) {
    std::vector<std::vector<std::uint32_t>> cells;
    // A map id without a record leaves the cell lists empty, and the layer then has no routes.
    if (auto map = parser::ConfigParser::getInstance().getMapTemplate(mapId)) {
        for (const auto& path : map->getPath()) cells.emplace_back(path.begin(), path.end());
    }
    init(cells, Map::getInstance()->getCenters());
}

void MobLayer::init(const std::vector<std::vector<std::uint32_t>>& paths,
                    const std::vector<Coordinate>& centers) {
    // Only the list is dropped here; releasing the mobs is the work of stop().
    mobs_.clear();
    paths_.clear();
    for (const auto& cells : paths) paths_.push_back(std::make_shared<const Path>(cells, centers));
    towers::ShotField::set(instance_ ? instance_ : getInstance());
}

void MobLayer::add(const std::shared_ptr<mobs::Mob>& mob) {
    if (!mob) return;
    // The check guards the list alone: a listed mob that remove() took off the field can be added
    // again and is still listed once.
    if (std::find(mobs_.begin(), mobs_.end(), mob) == mobs_.end()) mobs_.push_back(mob);
    // Into the field's depth-sorted layer, as everything on the field but the shots.
    Map::getInstance()->add(mob);
}

void MobLayer::remove(const mobs::Mob& mob) {
    Map::getInstance()->remove(mob);
}

void MobLayer::removeFromList(const mobs::Mob& mob) {
    auto it = std::find_if(mobs_.begin(), mobs_.end(), [&](const auto& m) { return m.get() == &mob; });
    if (it != mobs_.end()) mobs_.erase(it);
}

void MobLayer::addObject(const std::shared_ptr<platform::DisplayObject>& object) {
    // An object already in this layer is not added a second time.
    if (object && object->parent() != objects_.get()) objects_->add(object);
}

void MobLayer::removeObject(const platform::DisplayObject& object) {
    objects_->remove(object);
}

void MobLayer::addLoot(const std::shared_ptr<mobs::Loot>& loot) {
    if (!loot) return;
    addObject(loot);
    if (const auto& helper = loot->getHelper()) {
        helper->setPosition(loot->getX(), loot->getY());
        addObject(helper);
    }
}

std::uint64_t MobLayer::getGold() const {
    std::uint64_t sum = 0;
    for (const auto& object : objects_->getVector()) {
        // Only coins still in use count: busy coins of 5 and 7 beside an idle one of 3 give 12.
        if (auto* gold = dynamic_cast<const mobs::Gold*>(object.get()); gold && gold->isBusy())
            sum += gold->getGold();
    }
    return sum;
}

Targets MobLayer::getMobs() const {
    return Targets(mobs_.begin(), mobs_.end());
}

void MobLayer::addShot(const std::shared_ptr<towers::Shot>& shot) {
    if (!shot) return;
    auto map = Map::getInstance();
    const auto& towers = map->getTowers();
    const auto& flying = towers->getShots();
    // A shot the tower layer already lists is not filed twice, but it is put on the field either
    // way.
    if (std::find(flying.begin(), flying.end(), shot) == flying.end()) towers->addShot(shot);
    map->add(shot);
}

void MobLayer::removeShot(const towers::Shot& shot) {
    Map::getInstance()->getTowers()->removeShot(&shot);
}

const Shots& MobLayer::getShots() const {
    return Map::getInstance()->getTowers()->getShots();
}

void MobLayer::killAll() {
    // The damage is applied at once: no shot is made that could land a second time.
    auto copy = mobs_;
    for (const auto& mob : copy) {
        // Mobs already dying or no longer in use are skipped, so none is killed twice. The hit
        // equals the hit points left.
        if (mob->isBusy() && mob->getState() != mobs::Mob::DIE) mob->reduceHp(mob->getHp());
    }
}

void MobLayer::countGone(std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        // The wave count goes down before the listener runs, so the listener finds it already
        // lowered. A count of 3 makes three such pairs of calls.
        wave::WaveManager::getInstance().decreaseCounter();
        if (goneListener_) goneListener_();
    }
}

void MobLayer::stop() {
    auto copy = mobs_;
    // Emptied before any release, so a removeFromList() call made meanwhile finds nothing to
    // erase; the copy keeps the mobs alive through the loop.
    mobs_.clear();
    for (const auto& mob : copy) {
        remove(*mob);
        if (mob->isBusy()) mob->release();
    }
    auto objects = objects_->getVector();
    for (const auto& object : objects) {
        // Pooled objects still in use are released one by one, from a copy of the vector; the
        // layer itself is cleared out after that.
        if (auto pooled = std::dynamic_pointer_cast<PoolableObject>(object); pooled && pooled->isBusy()) {
            pooled->release();
        }
    }
    objects_->destroy();
}

void MobLayer::destroy() {
    stop();
    paths_.clear();
}

void MobLayer::checkAuras() {
    std::vector<std::shared_ptr<towers::Aura>> auras;
    for (const auto& mob : mobs_) {
        // Mobs' auras go in first and those of the map objects after them; the filter below keeps
        // this order.
        if (mob->getAura()) auras.push_back(mob->getAura());
    }
    if (auto map = Map::getInstance(); map && map->getTowers()) {
        for (const auto& box : map->getTowers()->getBoxes()) {
            auto shooter = std::dynamic_pointer_cast<towers::ShootingObject>(box);
            if (shooter && shooter->getAura()) auras.push_back(shooter->getAura());
        }
    }
    // Each ellipse's bounding box, taken once: a mob whose aim point lies outside it is not
    // covered, so its handler is offered only the auras whose boxes hold that point (in the same
    // order), and the exact test runs on those. The box is a hair wider than the ellipse, so a
    // point on the ellipse's edge is never lost to rounding.
    struct Box {
        double left, right, top, bottom;
    };
    std::vector<Box> boxes;
    boxes.reserve(auras.size());
    for (const auto& aura : auras) {
        double x = aura->getX(), y = aura->getY();
        // The relative part scales with the radius and the fixed part still leaves a margin at
        // radius 0. A radius of 100 becomes 100.000000101.
        double rx = aura->getRx() * (1 + 1e-9) + 1e-9, ry = aura->getRy() * (1 + 1e-9) + 1e-9;
        // boxes[i] belongs to auras[i]; the filter relies on the two lists running in step.
        boxes.push_back({x - rx, x + rx, y - ry, y + ry});
    }
    std::vector<std::shared_ptr<towers::Aura>> near;
    // A refresh may end a mob's use (a heal never does, but the list is the battle's): walk a copy.
    const auto mobs = mobs_;
    for (const auto& mob : mobs) {
        // Tested when the mob's turn comes, so one released by an earlier refresh in this pass is
        // skipped.
        if (!mob->isBusy() || !mob->getAuraHandler()) continue;
        double x = mob->getTargetX(), y = mob->getTargetY();
        near.clear();
        for (std::size_t i = 0; i < auras.size(); ++i) {
            const Box& box = boxes[i];
            if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom) near.push_back(auras[i]);
        }
        // Called even with an empty list, so the handler also learns that no aura is near the mob
        // any more.
        mob->getAuraHandler()->refresh(near);
    }
}

}  // namespace td::game::maps
