#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace td::game::towers {

class Shot;
class Splash;

// The factory half of the id registry (the ids, sounds, names and pictures are in TowerUtils):
// what the pool makes when it has no free object of a shot or impact-clip id. Each shooting
// kind registers the makers of its ids; an id without a shot kind gets the plain, invisible
// shot with id -1, an id without an impact clip none.
class TowerFactory {
public:
    using ShotMaker = std::function<std::shared_ptr<Shot>(int id, std::uint32_t level)>;
    using SplashMaker = std::function<std::shared_ptr<Splash>(int id, std::uint32_t level)>;

    static void registerShot(int id, ShotMaker maker);
    static void registerSplash(int id, SplashMaker maker);
    // Forgets every registration (tests).
    static void resetInstance();

    // A new shot of the id's kind, set up; the level does not change what is made.
    static std::shared_ptr<Shot> getShot(int id, std::uint32_t level = 0);
    // A new impact clip of the id's kind, set up, or none.
    static std::shared_ptr<Splash> getSplash(int id, std::uint32_t level = 0);

private:
    static std::map<int, ShotMaker>& shots();
    static std::map<int, SplashMaker>& splashes();
};

}  // namespace td::game::towers
