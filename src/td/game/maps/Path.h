#pragma once

#include <cstdint>
#include <vector>

#include "td/game/maps/Coordinate.h"

namespace td::game::maps {

// One mob route: the route's cells as the map gives them, and its points: 3 lead-in points,
// the bottom corner of each route cell, 3 lead-out points.
class Path {
public:
    static constexpr std::uint32_t PSEDO_PATH_LENGTH = 3;

    // Builds the points from the centres of the battlefield (Map must be set up). Cell numbers
    // outside the grid are reported and left out; a route needs two cells for its directions,
    // one of a single cell leads in and out along (+34, -17).
    explicit Path(std::vector<std::uint32_t> path);
    // The same on a given list of centres.
    Path(std::vector<std::uint32_t> path, const std::vector<Coordinate>& centers);

    std::uint32_t getLenght() const { return lenght_; }
    std::uint32_t getRealLenght() const { return realLenght_; }
    const std::vector<Coordinate>& getCenters() const { return centers_; }
    const std::vector<std::uint32_t>& getPath() const { return path_; }
    void destroy();

private:
    void build(const std::vector<Coordinate>& centers);

    std::vector<std::uint32_t> path_;
    std::uint32_t lenght_ = 0;
    std::vector<Coordinate> centers_;
    std::uint32_t realLenght_ = 0;
};

}  // namespace td::game::maps
