/*
 * Hands out reusable battle objects from lists picked by a text key, and shares one ellipse per
 * rounded size and colour. The typed getters build a key, pass take() a maker for when no listed
 * object is free, then prepare what comes back. Objects stay in their lists while in use, and
 * their own busy flag tells whether they are free. The turn counter, moved on by letGoIdleMobs(),
 * dates each hand-out so that idle mobs can be dropped. destroy() ends everything and may delete
 * the pool itself.
 */
#include "td/game/Pool.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "td/game/Ellipse.h"
#include "td/game/towers/BreakableObject.h"
#include "td/game/towers/Building.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/Splash.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerFactory.h"
#include "td/utils/Singletons.h"

namespace td::game {

std::unique_ptr<Pool> Pool::instance_;

Pool& Pool::getInstance() {
    if (!instance_) {
        instance_ = std::make_unique<Pool>();
        utils::Singletons::enrol(&Pool::resetInstance);
    }
    return *instance_;
}

void Pool::resetInstance() {
    // What is still out goes the way a battle's end takes it, so nothing it holds outlives it.
    if (instance_) instance_->destroy();
    // destroy() has already emptied instance_ when it ran on this pool, so this then does nothing.
    instance_.reset();
}

std::shared_ptr<PoolableObject> Pool::take(const std::string& key,
                                           const std::function<std::shared_ptr<PoolableObject>()>& make) {
    auto& list = lists_[key];
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
        // Handing an object out does not mark it busy; its set-up does. Until then, another take()
        // with the same key would return the same object.
        if (!list.objects[i]->isBusy()) {
            list.taken[i] = turn_;
            return list.objects[i];
        }
    }
    auto made = make ? make() : nullptr;
    // A maker that gives nothing leaves the list untouched, so lists never hold null and the loops
    // need no check.
    if (made) {
        list.objects.push_back(made);
        list.taken.push_back(turn_);
    }
    return made;
}

const std::vector<std::shared_ptr<PoolableObject>>& Pool::getList(const std::string& key) {
    // An unknown key gets an empty list here, so there is always something to refer to. The
    // reference lasts until destroy() clears the lists.
    return lists_[key].objects;
}

void Pool::letGoIdleMobs(std::uint32_t turns) {
    ++turn_;
    std::vector<std::shared_ptr<PoolableObject>> idle;
    for (auto& [key, list] : lists_) {
        // rfind with position 0 matches only at the start of the key, which makes it a prefix
        // test.
        if (key.rfind(MOB_PREFIX, 0) != 0) continue;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.objects.size(); ++i) {
            // A mob still in play counts as handed out in this turn.
            if (list.objects[i]->isBusy()) {
                list.taken[i] = turn_;
            } else if (turn_ - list.taken[i] > turns) {
                idle.push_back(std::move(list.objects[i]));
                continue;
            }
            // Survivors slide down over the gaps in their old order. Both vectors move together
            // because taken[i] must keep describing objects[i].
            list.objects[kept] = std::move(list.objects[i]);
            list.taken[kept] = list.taken[i];
            ++kept;
        }
        list.objects.resize(kept);
        list.taken.resize(kept);
    }
    // Out of their lists first: a mob's clean-up may ask the pool for something.
    for (const auto& mob : idle) mob->destroy();
}

std::shared_ptr<towers::Shot> Pool::getShot(int id, double x, double y, double damage,
                                            const std::shared_ptr<IBreakable>& target, std::uint32_t level) {
    auto object = take("sh" + std::to_string(id) + std::to_string(level),
                       [id, level] { return towers::TowerFactory::getShot(id, level); });
    auto shot = std::static_pointer_cast<towers::Shot>(object);
    shot->prepare(level, x, y, damage, target);
    return shot;
}

std::shared_ptr<towers::Splash> Pool::getSplash(int id, std::uint32_t level) {
    auto object = take("sp" + std::to_string(id) + std::to_string(level),
                       [id, level] { return towers::TowerFactory::getSplash(id, level); });
    if (!object) return nullptr;
    auto splash = std::static_pointer_cast<towers::Splash>(object);
    splash->prepare(level);
    return splash;
}

std::shared_ptr<towers::Tower> Pool::getTower(std::uint32_t id, std::uint32_t locId,
                                              const std::shared_ptr<parser::LevelTemplate>& level) {
    auto object = take("tw" + std::to_string(id), [id] { return towers::TowerFactory::createTower(id); });
    // The cast also yields null for a null object, so one check covers both an id without a kind
    // and an object of another type.
    auto tower = std::dynamic_pointer_cast<towers::Tower>(object);
    if (!tower) return nullptr;
    tower->init();
    tower->setLevelTemplate(locId, level);
    return tower;
}

std::shared_ptr<towers::Building> Pool::getBuilding(bool build) {
    auto object = take(build ? "bdtrue" : "bdfalse",
                       [build] { return PoolableObject::create<towers::Building>(build); });
    auto building = std::static_pointer_cast<towers::Building>(object);
    building->init();
    if (build) {
        building->setPosition(-88, -36);
    } else {
        building->setPosition(-137, -120);
    }
    return building;
}

std::shared_ptr<towers::BreakableObject> Pool::getBox(std::uint32_t id) {
    auto object = take("bx" + std::to_string(id), [id] { return towers::TowerFactory::getBox(id); });
    auto box = std::dynamic_pointer_cast<towers::BreakableObject>(object);
    if (!box) return nullptr;
    box->init();
    return box;
}

double Pool::roundRadius(double r) {
    if (!std::isfinite(r)) return 0;
    // 2.25 becomes 22.5, then 23 after adding the half and flooring, so 2.3. radiusKey() must
    // round the same way, or a key would name another size than its ellipse has.
    return std::floor(r * 10 + 0.5) / 10;
}

std::string Pool::radiusKey(double r) {
    if (!std::isfinite(r)) return "0";
    double tenths = std::floor(r * 10 + 0.5);
    // Radii are pixels: far inside what a 64-bit whole number holds.
    if (std::abs(tenths) >= 9.0e18) return tenths < 0 ? "-inf" : "inf";
    auto t = static_cast<std::int64_t>(tenths);
    // Whole-number tenths avoid stray decimals in the key: 12.34 gives 123 and so "12.3", while 12
    // gives 120 and so "12".
    std::string text = t < 0 ? "-" : "";
    std::uint64_t magnitude = t < 0 ? static_cast<std::uint64_t>(-t) : static_cast<std::uint64_t>(t);
    text += std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
    return text == "-0" ? "0" : text;
}

std::shared_ptr<Ellipse> Pool::getEllipse(double rx, double ry, std::uint32_t colour) {
    std::string key = "elrx" + radiusKey(rx) + "ry" + radiusKey(ry) + std::to_string(colour);
    auto& stored = ellipses_[key];
    // Made with the rounded radii, so the shared ellipse does not depend on which caller's exact
    // radii came first.
    if (!stored) stored = PoolableObject::create<Ellipse>(roundRadius(rx), roundRadius(ry), colour);
    return stored;
}

void Pool::destroy() {
    // Shots first, with their pending hits dropped: nothing a battle being torn down does may
    // hit, kill or pay.
    for (const auto& [key, list] : lists_) {
        if (key.rfind("sh", 0) != 0) continue;
        // A copy, so the loop stays valid even if a release adds to this list.
        const auto shots = list.objects;
        for (const auto& object : shots) {
            auto shot = std::static_pointer_cast<towers::Shot>(object);
            shot->dropPendingHit();
            if (shot->isBusy()) shot->release();
        }
    }
    // The copies keep the loops valid if a clean-up changes the maps, and hold the objects until
    // this function returns, after the pool itself may have gone.
    const auto lists = lists_;
    for (const auto& [key, list] : lists) {
        for (const auto& object : list.objects) object->destroy();
    }
    const auto ellipses = ellipses_;
    for (const auto& [key, ellipse] : ellipses) ellipse->destroy();
    lists_.clear();
    ellipses_.clear();
    // This deletes the object the method is running on, so it must stay the last statement and no
    // member may be used after it.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game
