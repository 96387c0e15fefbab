#include <gtest/gtest.h>

#include <limits>

#include "BattleFixture.h"
#include "platform/log/Log.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MapImage.h"
#include "td/game/maps/Path.h"
#include "td/parser/MapTemplate.h"

namespace td::game::testing {
namespace {

using maps::Coordinate;
using maps::Map;
using maps::Path;

parser::MapTemplate grid(std::uint32_t width, std::uint32_t height) {
    return parser::MapTemplate(1, width, height, {}, std::nullopt, std::nullopt, std::nullopt, {}, false);
}

class Grid : public BattleFixture {};

TEST_F(Grid, CellsAreNumberedFromOneWithOddRowsShifted) {
    auto map = Map::getInstance();
    ASSERT_TRUE(map->initGrid(grid(11, 76)));
    ASSERT_EQ(map->getCenters().size(), 837u);
    struct Row {
        std::uint32_t cell;
        double x, y;
    };
    const Row rows[] = {
        {0, -34, 9},
        {1, 34, 9},
        {11, 714, 9},
        {12, 68, 26},
        {22, 748, 26},
        {23, 34, 43},
        {836, 748, 9 + 75 * 17},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        EXPECT_DOUBLE_EQ(map->getCenters()[row.cell].getX(), row.x);
        EXPECT_DOUBLE_EQ(map->getCenters()[row.cell].getY(), row.y);
    }
}

TEST_F(Grid, PointsFindTheirCell) {
    auto map = Map::getInstance();
    map->initGrid(grid(11, 76));
    struct Row {
        std::int32_t x, y;
        std::uint32_t cell;
    };
    const Row rows[] = {
        {0, 9, 1},     // as near to position 0 as to cell 1: the later position wins
        {34, 26, 23},  // the corner of cells 1, 12 and 23
        {51, 17, 1},      {51, 18, 12}, {34, 9, 1}, {400, -20, 0},  // above the first row
        {748, 1284, 836},                                           // the last cell's centre
        {2000, 9, 0},                                               // right of the field
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x << "," << row.y);
        EXPECT_EQ(map->findCellNumber(row.x, row.y), row.cell);
    }
    // Reals are cut toward zero; a point that is not a number, or far off, is no cell.
    EXPECT_EQ(map->findCellNumber(51.9, 17.9), 1u);
    EXPECT_EQ(map->findCellNumber(std::numeric_limits<double>::quiet_NaN(), 9.0), 0u);
    EXPECT_EQ(map->findCellNumber(1e300, 9.0), 0u);
}

TEST_F(Grid, AGridTooLargeIsRefused) {
    platform::log::Capture log;
    auto map = Map::getInstance();
    EXPECT_FALSE(map->initGrid(grid(100000, 100000)));
    EXPECT_EQ(map->getCenters().size(), 1u) << "position 0 only";
    EXPECT_TRUE(log.contains("battle", "more than a battlefield holds"));
}

TEST_F(Grid, ALevelSetsUpItsMapWithTwoRoutes) {
    const auto& locations = parser::ConfigParser::getInstance().getLocations();
    auto level = locations[0]->getLevels()[0];
    auto map = Map::getInstance();
    ASSERT_TRUE(map->init(0, *level));
    EXPECT_EQ(map->getCenters().size(), 17u);
    ASSERT_TRUE(map->getMapImage());
    EXPECT_EQ(map->getChildIndex(map->getMapImage().get()), 0) << "the background is the first child";

    const auto& routes = map->getMapTemplate()->getPath();
    ASSERT_EQ(routes.size(), 2u);
    Path down(routes[0]);
    Path up(routes[1]);
    EXPECT_EQ(down.getLenght(), 4u);
    EXPECT_EQ(down.getRealLenght(), 10u);
    ASSERT_EQ(down.getCenters().size(), 10u);
    // Cell 1 at (34, 9): its bottom corner is route point 3.
    EXPECT_DOUBLE_EQ(down.getCenters()[3].getX(), 34);
    EXPECT_DOUBLE_EQ(down.getCenters()[3].getY(), 26);
    // The last route cell, 13 at (68, 60), is point L + 2.
    EXPECT_DOUBLE_EQ(down.getCenters()[6].getX(), 68);
    EXPECT_DOUBLE_EQ(down.getCenters()[6].getY(), 77);
    EXPECT_EQ(up.getPath(), (std::vector<std::uint32_t>{16, 12, 8, 4}));

    // A level whose map the config lacks leaves an empty grid and says so.
    platform::log::Capture log;
    parser::LevelTemplate missing(0, 7, {});
    EXPECT_FALSE(map->init(1, missing));
    EXPECT_EQ(map->getCenters().size(), 1u);
    EXPECT_TRUE(log.contains("battle", "map 7"));
}

TEST_F(Grid, RoutesLeadInAndOutAlongTheirFirstAndLastMoves) {
    // Centres of a made-up grid: each route point is a centre moved 17 down.
    std::vector<Coordinate> centers = {{0, 0}, {100, 100}, {134, 83}, {66, 117}, {100, 100}};
    struct Row {
        std::vector<std::uint32_t> route;
        double inX, inY, outX, outY;  // the step from point 3 to point 2, and from L + 2 to L + 3
    };
    const Row rows[] = {
        {{1, 2}, -34, 17, 34, -17},     // first move right and up: lead in left and down
        {{2, 1, 3}, 34, -17, -34, 17},  // last move left and down: lead out further left and down
        {{1, 4}, 34, -17, 34, -17},     // no move at all: +34 and -17 both ways
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.route.size());
        Path path(row.route, centers);
        std::uint32_t n = path.getLenght();
        ASSERT_EQ(path.getRealLenght(), n + 6);
        const auto& p = path.getCenters();
        for (int k = 1; k <= 3; ++k) {
            EXPECT_DOUBLE_EQ(p[3 - k].getX() - p[3].getX(), k * row.inX);
            EXPECT_DOUBLE_EQ(p[3 - k].getY() - p[3].getY(), k * row.inY);
            EXPECT_DOUBLE_EQ(p[n + 2 + k].getX() - p[n + 2].getX(), k * row.outX);
            EXPECT_DOUBLE_EQ(p[n + 2 + k].getY() - p[n + 2].getY(), k * row.outY);
        }
    }
}

TEST_F(Grid, RouteCellsOffTheGridAreLeftOut) {
    platform::log::Capture log;
    std::vector<Coordinate> centers = {{0, 0}, {100, 100}, {134, 83}};
    Path path({1, 9, 2}, centers);
    EXPECT_EQ(path.getPath(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(path.getRealLenght(), 8u);
    EXPECT_TRUE(log.contains("battle", "cell 9"));

    Path empty({}, centers);
    EXPECT_EQ(empty.getRealLenght(), 0u);
    EXPECT_TRUE(empty.getCenters().empty());
}

}  // namespace
}  // namespace td::game::testing
