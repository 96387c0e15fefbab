#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "td/game/IShootable.h"
#include "td/game/maps/Path.h"
#include "td/game/maps/SortedVector.h"
#include "td/game/towers/ShotField.h"

namespace td::game::mobs {
class Mob;
class Loot;
}  // namespace td::game::mobs

namespace td::game::maps {

// The enemies in play, in the order they entered, and the routes they walk. Shots spread their
// splash and chain over the list; the save-me continue kills every listed mob at once. A mob
// taken off the battlefield for good leaves the list and the field together.
class MobLayer : public towers::ShotField {
public:
    static std::shared_ptr<MobLayer> getInstance();
    static void resetInstance();

    // A new empty list and one route per path of the map record; installs the layer as the
    // field landing shots ask.
    void init(std::uint32_t mapId);
    // The same on given cell lists and centres (tests, tools).
    void init(const std::vector<std::vector<std::uint32_t>>& paths, const std::vector<Coordinate>& centers);

    // Lists the mob (once) and puts it on the field.
    void add(const std::shared_ptr<mobs::Mob>& mob);
    // Takes the mob off the field; the list is left alone.
    void remove(const mobs::Mob& mob);
    // Takes the mob out of the list; nothing when it is not listed.
    void removeFromList(const mobs::Mob& mob);

    // Objects on the field beside the mobs (loot, corpses), in depth order.
    void addObject(const std::shared_ptr<platform::DisplayObject>& object);
    void removeObject(const platform::DisplayObject& object);
    void addLoot(const std::shared_ptr<mobs::Loot>& loot);
    SortedVector& getObjects() { return *objects_; }
    const std::shared_ptr<SortedVector>& getObjectLayer() const { return objects_; }
    // The value of the gold coins lying on the field.
    std::uint64_t getGold() const;

    // Every listed mob dies at once, as from a hit of its remaining hit points.
    void killAll();

    const std::vector<std::shared_ptr<mobs::Mob>>& getMobList() const { return mobs_; }
    const std::vector<std::shared_ptr<const Path>>& getPaths() const { return paths_; }
    // ShotField.
    Targets getMobs() const override;
    // Shots in flight are the tower layer's list: these file a shot there (and on the field) and
    // take it out again.
    void addShot(const std::shared_ptr<towers::Shot>& shot) override;
    void removeShot(const towers::Shot& shot) override;
    const Shots& getShots() const;

    // Mobs gone for good: the wave count and the battle root's counter hear of each.
    void countGone(std::uint32_t count);
    void setGoneListener(std::function<void()> listener) { goneListener_ = std::move(listener); }
    // The battle's drop factor for loot chances; 1 unless the battle root sets one.
    double getDropMod() const { return dropMod_ ? dropMod_() : 1.0; }
    void setDropMod(std::function<double()> mod) { dropMod_ = std::move(mod); }

    // The once-a-second aura refresh: every listed mob's handler gets the auras of the listed
    // mobs, then those of the tower layer's map objects, and keeps the ones covering it.
    void checkAuras();

    // Every listed mob and every object of the field released; the list dropped.
    void stop();
    void destroy();

private:
    std::vector<std::shared_ptr<mobs::Mob>> mobs_;
    std::vector<std::shared_ptr<const Path>> paths_;
    std::shared_ptr<SortedVector> objects_ = std::make_shared<SortedVector>();
    std::function<void()> goneListener_;
    std::function<double()> dropMod_;

    static std::shared_ptr<MobLayer> instance_;
};

}  // namespace td::game::maps
