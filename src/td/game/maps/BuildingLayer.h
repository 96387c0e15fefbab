#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display/Point.h"
#include "td/IPausable.h"
#include "td/game/PoolableObject.h"
#include "td/game/maps/Cells.h"
#include "td/game/maps/Coordinate.h"

namespace platform {
class DisplayObject;
}
namespace td::parser {
class LevelTemplate;
class MapTemplate;
}  // namespace td::parser

namespace td::game::maps {

// The drag-and-drop placement over the battlefield's cells that the tower, silver-mine and road
// layers share: each keeps its own free and busy cells and its own objects. A held object floats
// OFFSET map units above the finger over a footprint that shows whether it fits; lifting the
// finger sets it on the footprint or gives it up.
class BuildingLayer : public IPausable, public std::enable_shared_from_this<BuildingLayer> {
public:
    static constexpr std::uint32_t TOWER_TYPE = 0, ROAD_TYPE = 1, FACTORY_TYPE = 2;
    static constexpr double OFFSET = 70;

    using Object = std::shared_ptr<PoolableObject>;

    explicit BuildingLayer(std::uint32_t type) : type_(type) {}
    ~BuildingLayer() override = default;

    virtual void init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level);
    const std::vector<Object>& getObjects() const { return objects_; }
    // Starts holding an object (a second one cancels the first).
    virtual void prepareSet(const Object& object, std::uint32_t index, bool free);
    // A finger move, in screen coordinates.
    virtual void move(const platform::Point& touch, std::uint32_t index = 0);
    // The finger lifted: the held object is set, or given up over a busy footprint.
    virtual void setObject(std::uint32_t index = 0);
    void cancel();
    virtual void removeObject(const Object& object, bool free, std::uint32_t index = 0);
    // Frees the cells under an object that stays until it takes itself off.
    void freeCells(const Object& object, std::uint32_t index = 0);
    virtual void stop();
    void pause() override;
    void unpause() override;
    virtual void destroy();

    std::uint32_t getType() const { return type_; }
    const std::vector<std::uint32_t>& getEmptyCells() const { return emptyCells_; }
    const std::vector<std::uint32_t>& getBusyCells() const { return busyCells_; }
    bool isBusyCell(std::uint32_t number) const;
    // Whether the footprint of kind `index` anchored on a cell lies on free cells of the grid:
    // what a drop there would find, without holding anything.
    bool fits(std::uint32_t anchor, std::uint32_t index = 0) const;
    // The placed object whose anchor is the cell, or none.
    Object objectAt(std::uint32_t cell) const;
    const Object& getCurrent() const { return current_; }
    // The footprint of a kind, or none.
    std::shared_ptr<Cells> getCells(std::uint32_t index) const;

    // Everything a layer shows goes onto the battlefield.
    static void addToMap(const std::shared_ptr<platform::DisplayObject>& object);
    static void removeFromMap(platform::DisplayObject& object);

protected:
    virtual std::optional<std::vector<std::uint32_t>> getPreObjects() const;
    virtual void handleObject(std::uint32_t /*id*/, std::uint32_t /*number*/) {}
    virtual void updateCells2(Cells& cells, double x, double y, bool onSet, bool solid = true);
    virtual void specialFinish(const Object& /*object*/) {}
    virtual void specialRemoveCurrent() {}
    virtual void specialSet() {}

    void initCells();
    // A cell is taken or given back; the lists keep their order (the checksum reads them).
    void markBusy(std::uint32_t number);
    void markFree(std::uint32_t number);
    // Notes an object placed on the cell under its origin, for objectAt.
    void indexObject(const Object& object);
    void addObjects();
    std::uint32_t findCellNumber(double x, double y) const;
    void checkCell(const platform::Point& point);
    void updateCells(double x, double y, bool onSet);
    void busyTowerCells(double x, double y);
    void freeTowerCells(double x, double y);
    void finishSet(const Object& object);
    platform::Point calculateRealPoint(const platform::Point& touch) const;
    // Sets a pre-placed object the layer took from the pool itself on the centre of a cell.
    void setPreObject(const Object& object, std::uint32_t number);
    // Ends the held state: overlay hidden, held object off the map.
    void removeCurrent();
    bool isLeaving(const PoolableObject& object) const;

    std::uint32_t type_;
    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    std::shared_ptr<parser::MapTemplate> template_;
    std::vector<Coordinate> centers_;
    std::vector<std::uint32_t> baseCells_;
    std::vector<std::uint32_t> emptyCells_;
    std::vector<std::uint32_t> busyCells_;
    std::vector<Object> objects_;
    Object current_;
    std::uint32_t index_ = 0;
    bool free_ = false;
    std::vector<std::shared_ptr<Cells>> cells_;
    platform::Point touchPoint_;
    platform::Point realPoint_;

private:
    // The layer took the held object from the pool itself (a pre-placement): only then does a
    // refused drop release it.
    bool taken_ = false;
    // Where the held object is held, and with which footprint.
    platform::Point heldPoint_;
    std::uint32_t heldIndex_ = 0;
    bool held_ = false;
    // Placed objects whose cells are already free (sold, breaking): they take no touches again.
    std::vector<const PoolableObject*> leaving_;
    // The cell of each centre, and whether each cell is busy, by number.
    struct CentreKey {
        double x, y;
        bool operator==(const CentreKey&) const = default;
    };
    struct CentreHash {
        std::size_t operator()(const CentreKey& k) const {
            return std::hash<double>()(k.x) * 31 + std::hash<double>()(k.y);
        }
    };
    std::unordered_map<CentreKey, std::uint32_t, CentreHash> cellAt_;
    std::vector<char> busy_;
    // The object placed on each anchor cell, with the use it was placed in: an entry of an object
    // released since (or taken again for another use) stands for nothing.
    std::vector<std::pair<Object, std::uint64_t>> placedAt_;
};

}  // namespace td::game::maps
