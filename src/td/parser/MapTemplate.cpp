/*
 * Moves the lists it was passed by value into the map; the center, top and bottom flags stay false
 * until their setters run.
 */
#include "td/parser/MapTemplate.h"

namespace td::parser {

// An absent list is stored as absent, distinct from an empty one.
MapTemplate::MapTemplate(uint32_t id, uint32_t width, uint32_t height, std::vector<CellList> paths,
                         std::optional<CellList> busyCells, std::optional<CellList> mineCells,
                         std::optional<CellList> factoryCells, game::maps::Coordinate basePos, bool leftBase)
    : id_(id),
      width_(width),
      height_(height),
      path_(std::move(paths)),
      busyCells_(std::move(busyCells)),
      mineCells_(std::move(mineCells)),
      factoryCells_(std::move(factoryCells)),
      basePos_(basePos),
      baseType_(leftBase) {}

}  // namespace td::parser
