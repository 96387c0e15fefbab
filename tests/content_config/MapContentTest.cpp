// The battle maps: the config's records match their sources, routes and cell lists make sense on
// the grid, pre-placed objects stand on cells that take them, and the tutorial levels offer the
// cells and objects their hints point at.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "MapSource.h"

using td::parser::ConfigParser;
using td::parser::MapTemplate;

namespace {

// The same parser as in the other content tests, so the maps are checked in the form in which they
// were read from the config.
const ConfigParser& config() {
    return content::shippedConfig();
}

// An absent list becomes an empty set, so callers that must tell the two apart have to check the
// optional first. Duplicate cells collapse.
std::set<uint32_t> asSet(const std::optional<std::vector<uint32_t>>& v) {
    return v ? std::set<uint32_t>(v->begin(), v->end()) : std::set<uint32_t>{};
}

// The cells of a square block whose top corner is the anchor: i steps down-left, j down-right.
// A block leaving the grid holds a 0.
std::vector<int> block(int anchor, int side) {
    // Always returns side x side entries, row by row. block(2, 2) gives 2, 13, 12, 24: the anchor,
    // its down-right neighbour, then the same pair one step down-left.
    std::vector<int> out;
    for (int i = 0; i < side; ++i) {
        int row = anchor;
        // The walk stops at 0, and a row that starts at 0 stays 0 throughout, so neighbour is
        // never asked about a cell outside the grid.
        for (int k = 0; k < i && row; ++k) row = mapsrc::neighbour(row, 2);
        for (int j = 0; j < side; ++j) {
            int c = row;
            for (int k = 0; k < j && c; ++k) c = mapsrc::neighbour(c, 3);
            out.push_back(c);
        }
    }
    return out;
}

// The placement rules of the three layers for a 2 by 2 block.
bool towerBlockFree(const MapTemplate& map, int anchor) {
    // Busy cells are those where no tower may stand. One busy or missing cell out of the four is
    // enough to refuse the block.
    const auto busy = asSet(map.getBusyCells());
    for (int c : block(anchor, 2))
        if (c == 0 || busy.count(static_cast<uint32_t>(c))) return false;
    return true;
}

// The opposite test to towerBlockFree: here the set lists the cells that are allowed, and all four
// must be in it.
bool blockWithin(const std::set<uint32_t>& cells, int anchor) {
    for (int c : block(anchor, 2))
        if (c == 0 || !cells.count(static_cast<uint32_t>(c))) return false;
    return true;
}

// Takes positions, which equal the ids in this config. at() throws on a bad index, which fails the
// calling test instead of reading past the end.
std::shared_ptr<td::parser::LevelTemplate> level(uint32_t loc, uint32_t id) {
    return config().getLocations().at(loc)->getLevels().at(id);
}

// Goes through the level's map id, so the order of the maps in the config does not matter.
std::shared_ptr<MapTemplate> mapOf(uint32_t loc, uint32_t id) {
    return config().getMapTemplate(level(loc, id)->getMapId());
}

std::string sourcesDir() {
    return std::string(QV_SOURCE_DIR) + "/assets/maps";
}

}  // namespace

// Generates the map section anew from the sources and compares it as text with the one in the
// config, so a hand edit of that section fails just as a forgotten update does.
TEST(MapRecords, MatchTheirSources) {
    const std::string cfg = content::readSourceFile("assets/config.xml");
    const auto sources = mapsrc::loadSources(sourcesDir());
    // Without this, a wrong folder would show up as a confusing text difference.
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(mapsrc::generatedPart(cfg), mapsrc::mapsXml(sources))
        << "assets/config.xml is out of date: build the qv_maps_update target";
}

// Checks the pairing from both sides: the first loop rejects missing and shared maps, the second
// finds maps that no level uses.
TEST(MapRecords, EveryLevelHasItsOwnMapAndEveryMapIsPlayed) {
    std::set<uint32_t> used;
    for (const auto& loc : config().getLocations())
        for (const auto& lvl : loc->getLevels()) {
            EXPECT_TRUE(config().getMapTemplate(lvl->getMapId())) << "map " << lvl->getMapId();
            // insert reports false in second when the id was already there, which means an earlier
            // level has this map.
            EXPECT_TRUE(used.insert(lvl->getMapId()).second)
                << "map " << lvl->getMapId() << " serves two levels";
        }
    for (const auto& m : config().getMaps())
        EXPECT_TRUE(used.count(m->getId())) << "map " << m->getId() << " is never played";
}

// Verifies first that a route is a chain of touching cells, then that the cell lists agree with
// each other, since placement rules depend on roads and mine places being closed to towers.
TEST(MapRecords, RoutesWalkTheGridAlongRoads) {
    for (const auto& map : config().getMaps()) {
        SCOPED_TRACE("map " + std::to_string(map->getId()));
        EXPECT_EQ(map->getWidth(), static_cast<uint32_t>(mapsrc::kWidth));
        EXPECT_EQ(map->getHeight(), static_cast<uint32_t>(mapsrc::kHeight));
        // The three lists are optional and are dereferenced below, so all of them must be present,
        // even if empty.
        ASSERT_TRUE(map->getBusyCells() && map->getMineCells() && map->getFactoryCells());
        const auto busy = asSet(map->getBusyCells());
        ASSERT_FALSE(map->getPath().empty());
        for (const auto& path : map->getPath()) {
            ASSERT_GE(path.size(), 2u);
            for (size_t i = 0; i < path.size(); ++i) {
                // Cells count from 1, and 0 means no cell. The check has to stop the test, because
                // the cell is passed on to neighbour in the next round.
                ASSERT_TRUE(path[i] >= 1 && path[i] <= static_cast<uint32_t>(mapsrc::kCellCount))
                    << "cell " << path[i];
                EXPECT_TRUE(busy.count(path[i])) << "no tower can stand on the road, cell " << path[i];
                if (i == 0) continue;
                bool next = false;
                // Tries the four diagonal directions from the previous cell. A step from 1 to 12
                // passes, as 12 lies down-right of 1; a step from 1 to 2 fails, because 2 is
                // beside it in the same row.
                for (int d = 0; d < 4; ++d)
                    next |= mapsrc::neighbour(static_cast<int>(path[i - 1]), d) == static_cast<int>(path[i]);
                EXPECT_TRUE(next) << "cells " << path[i - 1] << " and " << path[i]
                                  << " are not diagonal neighbours";
            }
        }
        for (const auto* list : {&map->getBusyCells(), &map->getMineCells(), &map->getFactoryCells()})
            for (uint32_t c : **list) EXPECT_LE(c, static_cast<uint32_t>(mapsrc::kCellCount));
        // Mine cells must also be busy cells; otherwise a tower and a mine could claim the same
        // place. The next loop asks the same of the silver-mine cells.
        for (uint32_t c : *map->getMineCells())
            EXPECT_TRUE(busy.count(c)) << "road cell " << c << " takes towers";
        for (uint32_t c : *map->getFactoryCells())
            EXPECT_TRUE(busy.count(c)) << "silver-mine cell " << c << " takes towers";
        EXPECT_FALSE(map->getFactoryCells()->empty());
        // The base has to lie strictly inside the 768 x 1280 field; a position on the border
        // fails.
        const auto& base = map->getBasePos();
        EXPECT_TRUE(base.getX() > 0 && base.getX() < 768 && base.getY() > 0 && base.getY() < 1280);
    }
}

// Replays the object lists of both modes of a level against the placement rules, using the map
// that the modes share.
TEST(MapRecords, PrePlacedObjectsStandOnCellsThatTakeThem) {
    for (const auto& loc : config().getLocations()) {
        for (const auto& lvl : loc->getLevels()) {
            const auto map = config().getMapTemplate(lvl->getMapId());
            const auto mines = asSet(map->getMineCells());
            const auto factories = asSet(map->getFactoryCells());
            for (const auto& mode : lvl->getModes()) {
                SCOPED_TRACE("location " + std::to_string(loc->getId()) + " level " +
                             std::to_string(lvl->getId()) + " mode " + std::to_string(mode->getId()));
                // Starts empty for each mode but serves both layers, so an object on the mine
                // layer may not overlap one on the other layer either.
                std::set<int> taken;
                // The rule depends on the layer first and on the id second: anything on the mine
                // layer needs silver-mine cells, object 32 needs road cells, and the rest need a
                // free tower block and an id that is a tower up to 7 or a known box.
                auto place = [&](uint32_t id, uint32_t cell, bool onMineLayer) {
                    const int anchor = static_cast<int>(cell);
                    if (onMineLayer) {
                        EXPECT_TRUE(blockWithin(factories, anchor)) << "object " << id << " at " << cell;
                    } else if (id == 32) {
                        EXPECT_TRUE(blockWithin(mines, anchor)) << "rock at " << cell;
                    } else {
                        EXPECT_TRUE(id <= 7 || config().getBox(id)) << "unknown object " << id;
                        EXPECT_TRUE(towerBlockFree(*map, anchor)) << "object " << id << " at " << cell;
                    }
                    // Claims the four cells of the object. A block that leaves the grid at two
                    // places is also reported here, since its second 0 counts as taken.
                    for (int c : block(anchor, 2))
                        EXPECT_TRUE(taken.insert(c).second) << "objects overlap at " << c;
                };
                for (bool mineLayer : {false, true}) {
                    const auto& list = mineLayer ? mode->getMineObjects() : mode->getObjects();
                    if (!list) continue;
                    // The list is made of id and cell pairs; an odd length would make the loop
                    // below read past its end.
                    ASSERT_EQ(list->size() % 2, 0u);
                    for (size_t i = 0; i < list->size(); i += 2) place((*list)[i], (*list)[i + 1], mineLayer);
                }
            }
        }
    }
}

// The points the tutorials of the first location show (the hand's end point) and what must be
// buildable there. The same block is checked 70 units higher, where a dragged object lands
// when the finger stops on the point.
TEST(MapRecords, TutorialHintsPointAtCellsThatTakeTheirObject) {
    // Selects which cell list of the map decides whether the hinted object fits.
    enum class Layer { Tower, SilverMine, Rock };
    struct Hint {
        uint32_t level;
        Layer layer;
        double x;
        double y;
    };
    // Points are in battlefield units on the maps of the first location, so moving roads or
    // silver-mine cells on those maps can break a hint without any change to the tutorial.
    const std::vector<Hint> hints = {
        {0, Layer::SilverMine, 560, 828}, {0, Layer::Tower, 482, 576}, {0, Layer::Tower, 332, 704},
        {1, Layer::Tower, 459, 568},      {1, Layer::Tower, 245, 758}, {2, Layer::SilverMine, 166, 691},
        {2, Layer::SilverMine, 116, 728}, {2, Layer::Rock, 476, 691},
    };
    for (const auto& h : hints) {
        const auto map = mapOf(0, h.level);
        for (double lift : {0.0, 70.0}) {
            if (h.layer == Layer::Rock && lift > 0) continue;  // a 2-wide road holds one of the two
            SCOPED_TRACE("level " + std::to_string(h.level) + " point " + std::to_string(int(h.x)) + "," +
                         std::to_string(int(h.y - lift)));
            // The cell under the point becomes the top corner of the block. For the hint at (482,
            // 576) the second round looks at (482, 506).
            const int anchor = mapsrc::cellAtPoint(h.x, h.y - lift);
            // A point outside the grid gives 0, which would make the placement checks fail without
            // telling why.
            ASSERT_NE(anchor, 0);
            switch (h.layer) {
                case Layer::Tower:
                    EXPECT_TRUE(towerBlockFree(*map, anchor));
                    break;
                case Layer::SilverMine:
                    EXPECT_TRUE(blockWithin(asSet(map->getFactoryCells()), anchor));
                    break;
                case Layer::Rock:
                    EXPECT_TRUE(blockWithin(asSet(map->getMineCells()), anchor));
                    break;
            }
        }
    }
    // Level 0 ends by showing the base, framed at (240, 168) to (350, 223).
    const auto& base = mapOf(0, 0)->getBasePos();
    // The centre of that frame is about (295, 195), so the base may lie between 215 and 375 across
    // and between 135 and 255 down.
    EXPECT_NEAR(base.getX(), 295, 80);
    EXPECT_NEAR(base.getY(), 195, 60);

    // Level 3: the mine field's 4 by 4 block at the hint finds road cells for its mines.
    const auto mines3 = asSet(mapOf(0, 3)->getMineCells());
    for (double lift : {0.0, 70.0}) {
        // Counts road cells among the 16 of the block; a quarter of them is enough, as the field
        // need not lie fully on the road.
        int road = 0;
        for (int c : block(mapsrc::cellAtPoint(372, 567 - lift), 4))
            road += mines3.count(static_cast<uint32_t>(c)) ? 1 : 0;
        EXPECT_GE(road, 4) << "lift " << lift;
    }

    // Level 4 points an arrow from (330, 575) down and right at a map object.
    const auto& objects = level(0, 4)->getModes().front()->getObjects();
    ASSERT_TRUE(objects);
    // One matching object is enough. It must be a box, not a tower, with its centre less than 130
    // units right of the arrow's start and less than 125 below it.
    bool pointed = false;
    for (size_t i = 0; i + 1 < objects->size(); i += 2) {
        const auto c = mapsrc::cellCentre(static_cast<int>((*objects)[i + 1]));
        pointed |= config().getBox((*objects)[i]) && c.x > 330 && c.x < 460 && c.y > 575 && c.y < 700;
    }
    EXPECT_TRUE(pointed);

    // Each tutorial level offers what its hints ask for.
    const auto mode = [](uint32_t id) { return level(0, id)->getModes().front(); };
    for (uint32_t t : {0u, 2u, 96u}) EXPECT_TRUE(mode(0)->hasTower(t)) << "level 0 tower " << t;
    EXPECT_TRUE(mode(1)->hasTower(1));
    EXPECT_TRUE(mode(1)->hasMagicHint());
    EXPECT_TRUE(mode(2)->hasTower(96));
    ASSERT_TRUE(mode(2)->getSpells());
    // count gives 0 when the spell is missing, which reads as false.
    EXPECT_TRUE(std::count(mode(2)->getSpells()->begin(), mode(2)->getSpells()->end(), 32u));
    // Uses the price of the first silver-mine level, so raising that price in the config may
    // require more starting gold in levels 0 and 2.
    EXPECT_GE(mode(2)->getStartGold(), 2 * (*config().getFactory()->getCost())[0])
        << "gold for two silver mines";
    ASSERT_TRUE(mode(3)->getSpells());
    EXPECT_TRUE(std::count(mode(3)->getSpells()->begin(), mode(3)->getSpells()->end(), 31u));
    EXPECT_GE(mode(0)->getStartGold(), (*config().getFactory()->getCost())[0])
        << "gold for the first silver mine";
}

// The source reader refuses what it cannot turn into a record, naming the fault.
TEST(MapSources, RefuseBrokenSources) {
    // A small valid map: a straight road up-left from cell a to the gate.
    auto source = [](const std::function<void(std::string&, std::vector<std::string>&)>& edit) {
        // Starts from an all-empty grid and puts the road's start at cell 30 x 11 + 8 = 338, which
        // is column 8 of row 30. Rows count from 0 but columns from 1, hence the - 1 in put.
        std::vector<std::string> rows(mapsrc::kHeight, std::string(mapsrc::kWidth, '.'));
        int cell = 30 * mapsrc::kWidth + 8;
        auto put = [&](int n, char c) { rows[mapsrc::cellRow(n)][mapsrc::cellColumn(n) - 1] = c; };
        put(cell, 'a');
        // Four steps up-left: three road cells in rows 29, 28 and 27, then the gate in row 26.
        for (int k = 0; k < 4; ++k) {
            cell = mapsrc::neighbour(cell, 0);
            put(cell, k == 3 ? 'G' : '#');
        }
        std::string head = "map 3\ntheme steppe\nbase left\nroute a G\n";
        // The edit runs on the finished valid map, before header and grid are joined, so a case
        // differs from a good source in its one change.
        edit(head, rows);
        std::string text = head + "grid\n";
        for (const auto& r : rows) text += r + "\n";
        return text;
    };
    // The unedited source must be accepted; otherwise the refusals below would prove nothing. Its
    // route has 5 cells: the start, three of road and the gate.
    const auto good = mapsrc::buildRecord(mapsrc::parseMapSource(source([](auto&, auto&) {})));
    ASSERT_EQ(good.paths.size(), 1u);
    EXPECT_EQ(good.paths[0].size(), 5u);
    EXPECT_TRUE(good.leftBase);
    // The header names no camera, so this is the default.
    EXPECT_EQ(good.camera, "center");

    struct Case {
        // message is a fragment of the expected error text, which proves that the source was
        // refused for the intended reason and not for some other one.
        const char* what;
        std::function<void(std::string&, std::vector<std::string>&)> edit;
        const char* message;
    };
    // The edits touch rows and header lines by fixed position: row 29 holds the first road cell
    // after the start, while rows 5, 40 and 50 lie away from the road, so their faults do not also
    // break the route.
    const std::vector<Case> cases = {
        {"unknown mark", [](auto& h, auto&) { h += "route z G\n"; }, "not in the grid"},
        {"route not ending at the gate", [](auto& h, auto&) { h += "route G a\n"; }, "ends at the gate"},
        {"gap in the road", [](auto&, auto& r) { std::replace(r[29].begin(), r[29].end(), '#', '.'); },
         "no road joins"},
        {"short row", [](auto&, auto& r) { r[5].pop_back(); }, "11 cells"},
        {"unknown cell", [](auto&, auto& r) { r[40][3] = '?'; }, "unknown cell character"},
        {"mark twice", [](auto&, auto& r) { r[50][2] = 'a'; }, "stands twice"},
        {"no gate",
         [](auto&, auto& r) {
             for (auto& row : r) std::replace(row.begin(), row.end(), 'G', '=');
         },
         "no gate"},
        {"bad camera", [](auto& h, auto&) { h += "camera left\n"; }, "camera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading and building are both inside the try, since a fault may be found in either step.
        // An exception of another type is not caught and fails the test.
        try {
            (void)mapsrc::buildRecord(mapsrc::parseMapSource(source(c.edit)));
            ADD_FAILURE() << "accepted";
        } catch (const mapsrc::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Pins down the numbering that the sources, the config and the block helper share: 11 cells to a
// row, 68 units apart, with odd rows shifted 34 to the right and rows 17 units apart.
TEST(MapSources, CellsFollowTheBattlefieldGrid) {
    struct Centre {
        int cell;
        double x;
        double y;
    };
    // The last cell shows the formula at its end: 836 is the 11th cell of row 75, so x = 68 + 10 x
    // 68 = 748 and y = 9 + 75 x 17 = 1284.
    for (const auto& c : std::vector<Centre>{
             {1, 34, 9}, {11, 714, 9}, {12, 68, 26}, {22, 748, 26}, {23, 34, 43}, {836, 748, 1284}}) {
        EXPECT_DOUBLE_EQ(mapsrc::cellCentre(c.cell).x, c.x) << c.cell;
        EXPECT_DOUBLE_EQ(mapsrc::cellCentre(c.cell).y, c.y) << c.cell;
    }
    // Corners and edges need a fixed owner. The point (34, 26) is where cells 1, 12 and 23 meet
    // and goes to 23. The edge between 1 and 12 crosses x = 51 at y = 17.5, so 17 still belongs to
    // 1 and 18 to 12.
    EXPECT_EQ(mapsrc::cellAtPoint(0, 9), 1);
    EXPECT_EQ(mapsrc::cellAtPoint(34, 26), 23);
    EXPECT_EQ(mapsrc::cellAtPoint(51, 17), 1);
    EXPECT_EQ(mapsrc::cellAtPoint(51, 18), 12);
    // A point above the field gives 0 rather than the nearest cell.
    EXPECT_EQ(mapsrc::cellAtPoint(400, -20), 0);
    EXPECT_EQ(mapsrc::neighbour(1, 0), 0) << "no cell above the first row";
    // Directions 0 and 1 lead up-left and up-right, and 3 down-right; a step to 3 and back by 0
    // returns to the same cell.
    EXPECT_EQ(mapsrc::neighbour(1, 3), 12);
    EXPECT_EQ(mapsrc::neighbour(12, 0), 1);
    EXPECT_EQ(mapsrc::neighbour(12, 1), 2);
}
