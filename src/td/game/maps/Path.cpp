/*
 * Turns a route's cell numbers into the points mobs walk, extended past both ends. Both
 * constructors end in build(), which drops unknown cells, shifts each centre to the cell's bottom
 * corner and adds the lead-in and lead-out points.
 */
#include "td/game/maps/Path.h"

#include <string>

#include "platform/log/Log.h"
#include "td/game/maps/Map.h"

namespace td::game::maps {

Path::Path(std::vector<std::uint32_t> path) : path_(std::move(path)) {
    build(Map::getInstance()->getCenters());
}

Path::Path(std::vector<std::uint32_t> path, const std::vector<Coordinate>& centers) : path_(std::move(path)) {
    build(centers);
}

void Path::build(const std::vector<Coordinate>& centers) {
    std::vector<Coordinate> cells;
    std::vector<std::uint32_t> kept;
    for (std::uint32_t cell : path_) {
        if (cell >= centers.size()) {
            platform::log::error("battle",
                                 "a route names cell " + std::to_string(cell) + ", outside the grid");
            continue;
        }
        kept.push_back(cell);
        const Coordinate& c = centers[cell];
        cells.emplace_back(c.getX(), c.getY() + Map::CELL_QUARTER);
    }
    // The stored route shrinks to the accepted cells, so getPath() matches the points between the
    // lead-in and the lead-out.
    path_ = std::move(kept);
    const auto length = static_cast<std::uint32_t>(cells.size());
    centers_.clear();
    if (length == 0) {
        platform::log::error("battle", "a route without cells has no points");
        lenght_ = realLenght_ = 0;
        return;
    }
    if (length < 2) platform::log::warn("battle", "a route of one cell has no direction");

    const Coordinate& a = cells.front();
    const Coordinate& b = length > 1 ? cells[1] : cells.front();
    // The step points away from the second cell, so the lead-in runs towards the first. From (100,
    // 200) to (134, 217) it is (-34, -17).
    double inX = a.getX() < b.getX() ? -Map::CELL_HALF : Map::CELL_HALF;
    double inY = a.getY() > b.getY() ? Map::CELL_QUARTER : -Map::CELL_QUARTER;
    // Farthest point first, in walking order: the example gives (-2, 149), (32, 166), (66, 183).
    for (int k = 3; k >= 1; --k) centers_.emplace_back(a.getX() + k * inX, a.getY() + k * inY);
    centers_.insert(centers_.end(), cells.begin(), cells.end());
    const Coordinate& z = cells.back();
    const Coordinate& y = length > 1 ? cells[length - 2] : cells.back();
    // Here the step carries on in the direction of the last two cells.
    double outX = z.getX() < y.getX() ? -Map::CELL_HALF : Map::CELL_HALF;
    double outY = y.getY() < z.getY() ? Map::CELL_QUARTER : -Map::CELL_QUARTER;
    for (int k = 1; k <= 3; ++k) centers_.emplace_back(z.getX() + k * outX, z.getY() + k * outY);
    lenght_ = length;
    // Five cells make 11 points.
    realLenght_ = length + 2 * PSEDO_PATH_LENGTH;
}

void Path::destroy() {
    path_.clear();
    centers_.clear();
}

}  // namespace td::game::maps
