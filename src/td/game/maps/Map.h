#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/game/maps/Coordinate.h"

namespace td::parser {
class LevelTemplate;
class MapTemplate;
}  // namespace td::parser

namespace td::game::maps {

class MapImage;
class TowerLayer;
class FactoryLayer;
class RoadLayer;
class MobLayer;
class MapEditor;

// The battlefield. Its grid: staggered diamond cells 68 wide and 34 high, rows 17 apart, odd
// rows shifted half a cell to the right. A map W wide and H high has W x H + 1 positions:
// cells 1 to W x H in reading order, and position 0, left of the field, which also stands for
// no cell at all.
class Map : public platform::Sprite {
public:
    static constexpr std::int32_t CELL_SIZE = 68;
    static constexpr std::int32_t CELL_HALF = 34;
    static constexpr std::int32_t CELL_QUARTER = 17;
    static inline const double CELL_DIAGONAL = std::sqrt(1445.0);
    static inline const Coordinate CELL_OFFSET{0, -8};
    // The most cells a map may have; a larger grid is refused.
    static constexpr std::uint64_t MAX_CELLS = 1u << 20;

    static std::shared_ptr<Map> getInstance();
    static void resetInstance();
    // Whether the battlefield exists, without making it (teardown).
    static bool hasInstance() { return instance_ != nullptr; }

    // Sets the battlefield up for a level: its map record, the centres, the background.
    // Returns false (and keeps an empty grid) when the level's map is unknown or too large.
    bool init(std::uint32_t locId, const parser::LevelTemplate& level);
    // The grid alone, for a map record (tests, tools); false when the grid is too large.
    bool initGrid(const parser::MapTemplate& map);
    void destroy();

    // The mobs in play and their routes; its object layer is the field's depth-sorted layer.
    std::shared_ptr<MobLayer> getMobs() const;

    // Puts an object on the field: a shot on top of the shots in flight, anything else into the
    // depth-sorted object layer. Nothing for no object or one already there.
    void add(const std::shared_ptr<platform::DisplayObject>& object);
    // Takes an object off the field; nothing when it is not there.
    void remove(const platform::DisplayObject& object);
    // The shots in flight, above the objects and never depth-sorted.
    const std::shared_ptr<platform::Sprite>& getShotsLayer() const { return shots_; }
    // The tutorials' layer above the shots: arrows and captions that move with the camera.
    const std::shared_ptr<platform::Sprite>& getTutorial() const { return tutorial_; }
    // The index of the background among the children, 0 when it is not shown.
    std::int32_t getMapIndex() const;

    // The centres by position, W x H + 1 of them.
    const std::vector<Coordinate>& getCenters() const { return centers_; }
    // The cell at a point, 0 when none.
    std::uint32_t findCellNumber(std::int32_t x, std::int32_t y) const;
    // The same for a real point, cut toward zero; a point that is not finite is no cell.
    std::uint32_t findCellNumber(double x, double y) const;
    const std::shared_ptr<MapImage>& getMapImage() const { return image_; }
    // The placement layers of towers and of silver mines, made with the battlefield.
    const std::shared_ptr<TowerLayer>& getTowers();
    const std::shared_ptr<FactoryLayer>& getFactories();
    // The placement layer of the road: rocks and mine fields on the map's mine cells.
    const std::shared_ptr<RoadLayer>& getRoad();
    const std::shared_ptr<parser::MapTemplate>& getMapTemplate() const { return template_; }
    std::uint32_t getLocId() const { return locId_; }
    std::uint32_t getWidth() const { return width_; }
    std::uint32_t getHeight() const { return height_; }

    // The developer modes of the config's editor and debug switches (MapEditor): the editor's
    // views and edits of the map record's cell layers, its grid picture, the debug overlay.
    const std::shared_ptr<MapEditor>& getEditor();
    void showBusyCells();
    void showMineCells();
    void showFactoryCells();
    void showPath(std::uint32_t index);
    void clearEditor();
    void moveLayerDown();
    void traceMap();
    void showAllCells();
    void showDebugInfo();

    // A tap on the field at a point of the field: a touch that ended on the background or on an
    // object that does not stop touches itself (selectable battle objects do). In the map
    // editor it edits the cell there; otherwise the tower and silver-mine layers drop their
    // selection, unless a drag is in progress.
    void tap(double x, double y);

    // The centre of position n on a grid `width` cells wide (n = 0: the extra position).
    static Coordinate centerOf(std::uint32_t n, std::uint32_t width);

private:
    void buildCenters(std::uint32_t width, std::uint32_t height);
    void listenForTaps();

    std::uint32_t locId_ = 0;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::shared_ptr<parser::MapTemplate> template_;
    std::vector<Coordinate> centers_;
    std::shared_ptr<MapImage> image_;
    std::shared_ptr<platform::Sprite> shots_ = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> tutorial_ = std::make_shared<platform::Sprite>();
    std::shared_ptr<TowerLayer> towers_;
    std::shared_ptr<FactoryLayer> factories_;
    std::shared_ptr<RoadLayer> road_;
    std::shared_ptr<MapEditor> editor_;
    bool listening_ = false;

    static std::shared_ptr<Map> instance_;
};

}  // namespace td::game::maps
