/*
 * Builds shots, impact clips, towers and map objects by running a maker looked up under an id in
 * one of four separate tables. Registrations fill the tables and must come before the lookups,
 * which run the stored maker on every call and cache nothing. A lookup that finds no maker gives
 * null, except for shots, which fall back to a plain one.
 */
#include "td/game/towers/TowerFactory.h"

#include "td/game/towers/BreakableObject.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/Splash.h"
#include "td/game/towers/Tower.h"
#include "td/utils/Singletons.h"

namespace td::game::towers {

// The table is built on the first call, so a registration made while other statics are still being
// constructed finds it ready.
std::map<int, TowerFactory::ShotMaker>& TowerFactory::shots() {
    static std::map<int, ShotMaker> makers;
    return makers;
}

std::map<int, TowerFactory::SplashMaker>& TowerFactory::splashes() {
    static std::map<int, SplashMaker> makers;
    return makers;
}

std::map<std::uint32_t, TowerFactory::TowerMaker>& TowerFactory::towers() {
    static std::map<std::uint32_t, TowerMaker> makers;
    return makers;
}

std::map<std::uint32_t, TowerFactory::BoxMaker>& TowerFactory::boxes() {
    static std::map<std::uint32_t, BoxMaker> makers;
    return makers;
}

void TowerFactory::registerTower(std::uint32_t id, TowerMaker maker) {
    utils::Singletons::enrol(&TowerFactory::resetInstance);
    // Registering an id a second time replaces its maker.
    towers()[id] = std::move(maker);
}

void TowerFactory::registerBox(std::uint32_t id, BoxMaker maker) {
    utils::Singletons::enrol(&TowerFactory::resetInstance);
    boxes()[id] = std::move(maker);
}

std::shared_ptr<Tower> TowerFactory::createTower(std::uint32_t id) {
    auto found = towers().find(id);
    if (found == towers().end() || !found->second) return nullptr;
    return found->second(id);
}

std::shared_ptr<BreakableObject> TowerFactory::getBox(std::uint32_t id) {
    auto found = boxes().find(id);
    if (found == boxes().end() || !found->second) return nullptr;
    return found->second(id);
}

void TowerFactory::registerShot(int id, ShotMaker maker) {
    utils::Singletons::enrol(&TowerFactory::resetInstance);
    shots()[id] = std::move(maker);
}

void TowerFactory::registerSplash(int id, SplashMaker maker) {
    utils::Singletons::enrol(&TowerFactory::resetInstance);
    splashes()[id] = std::move(maker);
}

// Empties the tables but leaves them usable; the kinds must be registered again before the next
// lookup.
void TowerFactory::resetInstance() {
    shots().clear();
    splashes().clear();
    towers().clear();
    boxes().clear();
}

std::shared_ptr<Shot> TowerFactory::getShot(int id, std::uint32_t level) {
    auto found = shots().find(id);
    if (found != shots().end() && found->second) {
        // A missing entry, an empty maker and a maker that returns null all end at the plain shot
        // below.
        if (auto shot = found->second(id, level)) return shot;
    }
    return PoolableObject::create<Shot>(-1);
}

std::shared_ptr<Splash> TowerFactory::getSplash(int id, std::uint32_t level) {
    auto found = splashes().find(id);
    if (found == splashes().end() || !found->second) return nullptr;
    return found->second(id, level);
}

}  // namespace td::game::towers
