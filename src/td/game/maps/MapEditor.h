#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "td/game/maps/Coordinate.h"

namespace platform {
class Canvas;
class Sprite;
class TextField;
}  // namespace platform
namespace td::parser {
class ModMapTemplate;
}

namespace td::game::maps {

class Map;

// The developer modes of the battlefield. With the config's editor switch the field keeps an
// editable copy of its map record: a view shows one layer of it (busy, mine or silver-mine
// cells, or one route) as red and green cell markers with the cell numbers, a tap on the field
// toggles the tapped cell in that layer, and "Screen" draws every busy cell of the copy as a
// diamond and saves that picture of the whole grid as a PNG file the developer chooses. The
// copy is made again at every set-up of the field, so a restart drops the edits. With the debug
// switch the field shows the config's busy cells and every cell number on demand.
class MapEditor {
public:
    // The layers of the copy, as ModMapTemplate numbers them; route k is PATH_INDEX + k.
    static constexpr std::uint32_t BUSY_INDEX = 0, MINE_INDEX = 1, FACTORY_INDEX = 2, PATH_INDEX = 3;
    static constexpr std::uint32_t UNKNOWN_INDEX = 99;
    // The field's area and the size of the saved picture (twice the field).
    static constexpr int FIELD_WIDTH = 768, FIELD_HEIGHT = 1280, EXPORT_SCALE = 2;
    // Colours of a busy cell in the picture, filled at half opacity.
    static constexpr std::uint32_t MINE_COLOR = 0xFFD98F, FACTORY_COLOR = 0x72C529, BUSY_COLOR = 0xFF2715;
    static constexpr float EXPORT_ALPHA = 0.5f;
    static constexpr const char* SAVE_TITLE = "Save As";

    explicit MapEditor(Map& map);
    ~MapEditor();
    MapEditor(const MapEditor&) = delete;
    MapEditor& operator=(const MapEditor&) = delete;

    // At the end of every set-up of the field, in the config's modes: in editor mode a new
    // editable copy, the number fields and the marker layer on top; in
    // debug mode the marker layer on top. The chosen layer survives.
    void init(bool editor, bool debug);
    // Off the field for good: the markers, the numbers and the picture.
    void destroy();

    void showBusyCells();
    void showMineCells();
    void showFactoryCells();
    // Route `index` - PATH_INDEX.
    void showPath(std::uint32_t index);
    // Empties the chosen layer, or shifts it eight rows down, and shows it again; nothing while
    // no layer is chosen.
    void clearEditor();
    void moveLayerDown();
    void traceMap() {}
    // The picture of the grid: the field shows only the diamonds of the copy's busy cells from
    // now on (until the next set-up); they are drawn at twice the size into a PNG picture, which
    // goes to the file the developer picks in the save dialog. What fails is reported.
    void showAllCells();
    // The config's own busy cells red, the others green, with every number.
    void showDebugInfo();

    // A tap at a point of the field (the field's taps come here in editor mode): the cell there
    // (position 0 when none) is toggled in the chosen layer, which is shown again; nothing while
    // no layer is chosen.
    void tap(double x, double y);
    void editCell(std::uint32_t cell);

    bool isEditor() const { return editor_; }
    std::uint32_t getLayerIndex() const { return layerIndex_; }
    const std::shared_ptr<parser::ModMapTemplate>& getModMapTemplate() const { return modMapTemplate_; }
    // The markers of the current view, and the number fields (one a position, made on first need).
    const std::shared_ptr<platform::Sprite>& getQuadBatch() const { return quadBatch_; }
    const std::vector<std::shared_ptr<platform::TextField>>& getNumbers() const { return numbers_; }
    // The diamonds of the last picture, on the field until the next set-up; none before.
    const std::shared_ptr<platform::Canvas>& getCanvas() const { return canvas_; }
    // The PNG bytes of the last picture.
    const std::vector<std::uint8_t>& getGridBytes() const { return gridBytes_; }

    // Where the save dialog starts: the user's documents folder, else the home folder.
    static std::filesystem::path documentsFolder();

private:
    void clearView();
    void showCells(const std::vector<std::uint32_t>& cells);
    void showNumber(std::uint32_t n);
    void mark(std::uint32_t n, bool busy);
    void makeNumbers();
    // The view of a layer again after a change.
    void redraw();
    void drawCanvas();
    bool capture();
    void save();

    Map& map_;
    bool editor_ = false;
    bool debug_ = false;
    std::uint32_t layerIndex_ = UNKNOWN_INDEX;
    std::shared_ptr<parser::ModMapTemplate> modMapTemplate_;
    std::shared_ptr<platform::Sprite> quadBatch_;
    std::vector<std::shared_ptr<platform::TextField>> numbers_;
    std::vector<std::shared_ptr<platform::TextField>> shown_;
    std::shared_ptr<platform::Canvas> canvas_;
    std::vector<std::uint8_t> gridBytes_;
};

}  // namespace td::game::maps
