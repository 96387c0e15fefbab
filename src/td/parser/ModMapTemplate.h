#pragma once

#include <cstdint>
#include <string>

#include "td/parser/MapTemplate.h"

namespace td::parser {

// The map editor's own copy of a map, whose cell layers its controls change. Layers: 0 busy cells,
// 1 mine cells, 2 silver-mine cells, 3 + k path k.
class ModMapTemplate : public MapTemplate {
public:
    static constexpr uint32_t BUSY_INDEX = 0;
    static constexpr uint32_t MINE_INDEX = 1;
    static constexpr uint32_t FACTORY_INDEX = 2;
    static constexpr uint32_t PATH_INDEX = 3;
    static constexpr uint32_t UNKNOWN_INDEX = 99;

    // Copies every list (later edits never touch the source); a list the source lacks starts empty.
    explicit ModMapTemplate(const MapTemplate& map);

    // The layer's list becomes a new empty list.
    void clear(uint32_t layer);
    // Shifts the layer's cells eight rows down where they stay on the grid; the busy layer then
    // also gains the cells of the first and the last eight rows.
    void moveLayerDown(uint32_t layer);
    void updateBusyCell(uint32_t cell) { toggle(BUSY_INDEX, cell); }
    void updateMineCell(uint32_t cell) { toggle(MINE_INDEX, cell); }
    void updateFactoryCell(uint32_t cell) { toggle(FACTORY_INDEX, cell); }
    void updatePathCell(uint32_t layer, uint32_t cell) { toggle(layer, cell); }

    // One map record in the game config's form.
    std::string toXML() const;

private:
    // The list of a layer; none for a path layer past the last path.
    CellList* layerList(uint32_t layer);
    // Appends a cell that is not in the layer, or removes its first occurrence.
    void toggle(uint32_t layer, uint32_t cell);
};

}  // namespace td::parser
