#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "td/game/maps/BuildingLayer.h"

namespace td::game {
class IBreakable;
}
namespace td::game::spells {
class MineField;
}

namespace td::game::maps {

// The placement layer of the road: the map's mine cells, where the player drops rocks and mine
// fields. A rock is held and set like a tower on a 2 by 2 block; a mine field looks for room over
// a 4 by 4 block and scatters its mines there, and only the cells where a mine lands become busy.
// It holds the rocks the mobs stop to attack and the armed mines.
class RoadLayer : public BuildingLayer {
public:
    static constexpr std::uint32_t ROCK = 0, MINE = 1;

    RoadLayer() : BuildingLayer(ROAD_TYPE) {}

    void init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) override;
    // Kind ROCK holds the object given; kind MINE holds the battle's mine field with fresh mines.
    void prepareSet(const Object& object, std::uint32_t index, bool free) override;
    void move(const platform::Point& touch, std::uint32_t index = 0) override;
    void setObject(std::uint32_t index = 0) override;
    void removeObject(const Object& object, bool free, std::uint32_t index = 0) override;
    void stop() override;
    void destroy() override;

    // The rocks on the road, in the order they were set.
    const std::vector<std::shared_ptr<IBreakable>>& getBreakingObjects() const { return breakingObjects_; }
    const std::shared_ptr<spells::MineField>& getField() const { return field_; }
    // A hash of the road: busy cells, the rocks with their hit points and the mines with their state.
    std::uint64_t checksum() const;

    // Called when a rock is set or a mine field dropped (the tutorials follow the player's casts).
    static std::function<void(std::uint32_t kind)>& onSet();
    static void setOnSet(std::function<void(std::uint32_t kind)> hook);
    static void resetOnSet();

protected:
    void handleObject(std::uint32_t id, std::uint32_t number) override;
    void updateCells2(Cells& cells, double x, double y, bool onSet, bool solid = true) override;
    void specialSet() override;
    void specialRemoveCurrent() override;

private:
    void setMines();

    std::vector<std::shared_ptr<IBreakable>> breakingObjects_;
    std::shared_ptr<spells::MineField> field_;
};

}  // namespace td::game::maps
