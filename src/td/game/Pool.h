#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "td/game/PoolableObject.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::game {

class IBreakable;
class Ellipse;
namespace towers {
class BreakableObject;
class Building;
class Shot;
class Splash;
class Tower;
}  // namespace towers

// Every reusable battle object comes from here: objects are kept in lists by a short key, in
// the order they were made, and a request hands out the first free one or makes a new one.
// Range ellipses are kept one per key and shared.
class Pool {
public:
    // The key of a mob kind's list: this and the kind's id.
    static constexpr std::string_view MOB_PREFIX = "mb";

    static Pool& getInstance();
    // Drops the pool, its objects destroyed as the battle's end destroys them (the process-wide
    // objects do it when they end; the battle calls destroy()).
    static void resetInstance();
    // Whether the pool exists, without making it (teardown).
    static bool hasInstance() { return instance_ != nullptr; }

    // "sh" + id + level: a shot, prepared for its flight.
    std::shared_ptr<towers::Shot> getShot(int id, double x, double y, double damage,
                                          const std::shared_ptr<IBreakable>& target, std::uint32_t level = 0);
    // "sp" + id + level: an impact clip, or none for an id without one.
    std::shared_ptr<towers::Splash> getSplash(int id, std::uint32_t level = 0);
    // "tw" + id: a tower handed out for the battle's location and level; none for an id without
    // a tower kind.
    std::shared_ptr<towers::Tower> getTower(std::uint32_t id, std::uint32_t locId,
                                            const std::shared_ptr<parser::LevelTemplate>& level);
    // "bd" + "true" or "false": a build or a sell clip, placed for its tower.
    std::shared_ptr<towers::Building> getBuilding(bool build = true);
    // "bx" + id: a map object; none for an id without a kind.
    std::shared_ptr<towers::BreakableObject> getBox(std::uint32_t id);
    // "elrx" + rx + "ry" + ry + colour, the radii rounded to a tenth.
    std::shared_ptr<Ellipse> getEllipse(double rx, double ry, std::uint32_t colour);

    // The first free object under the key, or a new one from `make` (none when it makes
    // none). The caller sets it up for its use.
    std::shared_ptr<PoolableObject> take(const std::string& key,
                                         const std::function<std::shared_ptr<PoolableObject>()>& make);
    // The objects made under a key, busy or free.
    const std::vector<std::shared_ptr<PoolableObject>>& getList(const std::string& key);

    // A stamp that only rises over the pool's life: owners of a shared ellipse mark it with one.
    std::int64_t nextStamp() { return ++stamp_; }

    // An endless run's turn, at every wave start: the mobs left free through the last `turns`
    // turns are destroyed and leave their lists. The run moves on through kinds it never meets
    // again and through waves that once needed a crowd; otherwise every mob it ever needed at
    // once would be kept to its end. A kind's list still hands out its first free mob, or a new
    // one, as before.
    void letGoIdleMobs(std::uint32_t turns);

    // The end of the battle: every shot is released first with its pending hit dropped, then
    // every object is destroyed and the pool is forgotten.
    void destroy();

    // The key text of a radius: rounded to one decimal place, halves up, in its shortest form.
    static std::string radiusKey(double r);
    // The radius that key stands for.
    static double roundRadius(double r);

private:
    struct List {
        std::vector<std::shared_ptr<PoolableObject>> objects;
        // The turn each object was last handed out in, one for each of objects.
        std::vector<std::uint64_t> taken;
    };

    std::map<std::string, List> lists_;
    std::map<std::string, std::shared_ptr<Ellipse>> ellipses_;
    std::int64_t stamp_ = 0;
    std::uint64_t turn_ = 0;

    static std::unique_ptr<Pool> instance_;
};

}  // namespace td::game
