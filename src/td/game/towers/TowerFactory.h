#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace td::game::towers {

class BreakableObject;
class Shot;
class Splash;
class Tower;

// The factory half of the id registry (the ids, sounds, names and pictures are in TowerUtils):
// what the pool makes when it has no free object of a shot or impact-clip id. Each shooting
// kind registers the makers of its ids; an id without a shot kind gets the plain, invisible
// shot with id -1, an id without an impact clip none.
class TowerFactory {
public:
    using ShotMaker = std::function<std::shared_ptr<Shot>(int id, std::uint32_t level)>;
    using SplashMaker = std::function<std::shared_ptr<Splash>(int id, std::uint32_t level)>;

    using TowerMaker = std::function<std::shared_ptr<Tower>(std::uint32_t id)>;
    using BoxMaker = std::function<std::shared_ptr<BreakableObject>(std::uint32_t id)>;

    static void registerTower(std::uint32_t id, TowerMaker maker);
    static void registerBox(std::uint32_t id, BoxMaker maker);
    static void registerShot(int id, ShotMaker maker);
    static void registerSplash(int id, SplashMaker maker);
    // Forgets every registration; the process-wide objects do it when they end (a registration
    // enrols it).
    static void resetInstance();

    // A new tower of the id's kind, set up, or none (the base's own towers, unknown ids).
    static std::shared_ptr<Tower> createTower(std::uint32_t id);
    // A new map object of the id's kind, set up, or none.
    static std::shared_ptr<BreakableObject> getBox(std::uint32_t id);
    // A new shot of the id's kind, set up; the level does not change what is made.
    static std::shared_ptr<Shot> getShot(int id, std::uint32_t level = 0);
    // A new impact clip of the id's kind, set up, or none.
    static std::shared_ptr<Splash> getSplash(int id, std::uint32_t level = 0);

private:
    static std::map<int, ShotMaker>& shots();
    static std::map<int, SplashMaker>& splashes();
    static std::map<std::uint32_t, TowerMaker>& towers();
    static std::map<std::uint32_t, BoxMaker>& boxes();
};

}  // namespace td::game::towers
