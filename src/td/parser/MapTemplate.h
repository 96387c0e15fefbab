#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "td/game/maps/Coordinate.h"

namespace td::parser {

using CellList = std::vector<uint32_t>;

// The grid of one battle map. Cells are numbered row * width + column from 0, row 0 at the top.
class MapTemplate {
public:
    MapTemplate(uint32_t id, uint32_t width, uint32_t height, std::vector<CellList> paths,
                std::optional<CellList> busyCells, std::optional<CellList> mineCells,
                std::optional<CellList> factoryCells, game::maps::Coordinate basePos, bool leftBase);
    virtual ~MapTemplate() = default;

    void setCenter() { center_ = true; }
    void setTop() { top_ = true; }
    void setBottom() { bottom_ = true; }

    uint32_t getId() const { return id_; }
    uint32_t getWidth() const { return width_; }
    uint32_t getHeight() const { return height_; }
    // The mob paths; each lists its cells in walking order, from the entry to the base.
    const std::vector<CellList>& getPath() const { return path_; }
    // Cells where no tower can be built; none when the map record has no such list.
    const std::optional<CellList>& getBusyCells() const { return busyCells_; }
    // Road cells that take a rock or a mine field.
    const std::optional<CellList>& getMineCells() const { return mineCells_; }
    // Cells that take a silver mine.
    const std::optional<CellList>& getFactoryCells() const { return factoryCells_; }
    // Pixel offset added to the places of the base's gate and towers.
    const game::maps::Coordinate& getBasePos() const { return basePos_; }
    bool isLeftBase() const { return baseType_; }
    bool isCenter() const { return center_; }
    bool isTop() const { return top_; }
    bool isBottom() const { return bottom_; }

protected:
    uint32_t id_;
    uint32_t width_;
    uint32_t height_;
    std::vector<CellList> path_;
    std::optional<CellList> busyCells_;
    std::optional<CellList> mineCells_;
    std::optional<CellList> factoryCells_;
    game::maps::Coordinate basePos_;
    bool baseType_;
    bool center_ = false;
    bool top_ = false;
    bool bottom_ = false;
};

}  // namespace td::parser
