#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "td/game/IShootable.h"
#include "td/game/maps/BuildingLayer.h"

namespace td::game {
class IBreakable;
}
namespace td::game::towers {
class Aura;
class Tower;
namespace base {
class Base;
}
}  // namespace td::game::towers

namespace td::game::maps {

// The placement layer of towers on every cell the map does not mark busy. Besides the towers it
// holds the player's base, the breakable map objects set on its cells, every shot in flight and
// every aura announced on the bus.
class TowerLayer : public BuildingLayer {
public:
    TowerLayer() : BuildingLayer(TOWER_TYPE) {}
    explicit TowerLayer(std::uint32_t type) : BuildingLayer(type) {}

    void init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) override;
    void prepareSet(const Object& object, std::uint32_t index, bool free) override;
    void move(const platform::Point& touch, std::uint32_t index = 0) override;
    void removeObject(const Object& object, bool free, std::uint32_t index = 0) override;
    void stop() override;
    void destroy() override;

    // A tower was selected: every other object of the layer loses its selection.
    void handleClick(towers::Tower& tower);
    void drop();
    // A touch ended on the empty battlefield.
    void touch();
    // Sets a tower where the one it replaces stood (a branch).
    void place(const std::shared_ptr<towers::Tower>& tower);

    void addShot(const std::shared_ptr<towers::Shot>& shot);
    void removeShot(const towers::Shot* shot);
    // Every shot in flight off the map and released, its pending hit delivered on the spot (the
    // save-me continue).
    void removeShots();
    // Every shot in flight off the map and released with its pending hit dropped: a run that
    // stops earns nothing more.
    void dropShots();
    const Shots& getShots() const { return shots_; }

    const std::vector<std::shared_ptr<IBreakable>>& getBreakingObjects() const { return breakingObjects_; }
    const std::vector<std::shared_ptr<IBreakable>>& getBoxes() const { return boxes_; }
    const std::vector<std::shared_ptr<towers::Aura>>& getAuras() const { return auras_; }
    const std::shared_ptr<towers::base::Base>& getBase() const { return base_; }

    // A hash of what stands on the layer: objects with their cells, levels and reloads, the gate's
    // hit points and the shots in flight.
    std::uint64_t checksum() const;

    // Called when an object is set on a layer (the tutorials follow the player's first towers).
    static std::function<void(const Object&)>& onObjectSet();
    static void setOnObjectSet(std::function<void(const Object&)> hook);
    static void resetOnObjectSet();

protected:
    virtual void initBaseCells();
    virtual void specialInit();
    void handleObject(std::uint32_t id, std::uint32_t number) override;
    void specialFinish(const Object& object) override;
    void specialRemoveCurrent() override;
    void specialSet() override;
    virtual void specialStop();
    void hideRanges();
    // Hands an object's aura handler the auras announced so far.
    void refreshAuras(const Object& object) const;

    std::vector<std::shared_ptr<towers::Aura>> auras_;
    std::vector<std::shared_ptr<IBreakable>> breakingObjects_;
    std::vector<std::shared_ptr<IBreakable>> boxes_;
    Shots shots_;
    std::shared_ptr<towers::base::Base> base_;

private:
    void listen();
    void unlisten();
    void releaseShots(bool deliver);
    bool stopped_ = false;
};

}  // namespace td::game::maps
