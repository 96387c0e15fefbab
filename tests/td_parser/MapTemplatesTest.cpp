/*
 * Exercises the editable copy of a map: shifting a layer down, toggling cells, clearing a layer
 * and exporting XML. Cells are numbered from 1 along the rows, so moving down eight rows adds
 * eight times the width. Layers are chosen by index, with the paths following the fixed layers.
 * Edits stay in the copy, and the export is parsed again to check its structure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>

#include "td/parser/ModMapTemplate.h"

namespace td::parser {
namespace {

// Eleven cells by 76 rows make 836 cells and a shift of 88. Cell 748 is the last that can move, to
// 836, and 749 is the first that cannot.
MapTemplate tallMap() {
    return MapTemplate(7, 11, 76, {{5, 5, 6}, {12, 13}}, CellList{5, 700, 748, 749}, CellList{7},
                       CellList{8, 9}, game::maps::Coordinate(12.5, -3), true);
}

TEST(ModMapTemplate, MovingALayerDownShiftsEightRowsWhileItFits) {
    ModMapTemplate edit(tallMap());
    edit.moveLayerDown(ModMapTemplate::MINE_INDEX);
    // 7 + 88 = 95. The mine layer gets no further cells, unlike the busy layer below.
    EXPECT_EQ(*edit.getMineCells(), (CellList{95}));
    edit.moveLayerDown(ModMapTemplate::BUSY_INDEX);
    const CellList& busy = *edit.getBusyCells();
    // The four original entries, followed by the first eight rows and the last eight rows, 88
    // cells each.
    ASSERT_EQ(busy.size(), 4u + 88 + 88);
    // 749 keeps its place and value, because 749 + 88 = 837 lies outside the grid.
    EXPECT_EQ((CellList(busy.begin(), busy.begin() + 4)), (CellList{93, 788, 836, 749}));
    EXPECT_EQ(busy[4], 1u);
    EXPECT_EQ(busy[4 + 87], 88u);
    EXPECT_EQ(busy[4 + 88], 749u);
    EXPECT_EQ(busy.back(), 836u);
    edit.moveLayerDown(ModMapTemplate::PATH_INDEX + 1);
    EXPECT_EQ(edit.getPath()[1], (CellList{100, 101}));
}

TEST(ModMapTemplate, TheShiftKeepsToTheGridItIsMadeFor) {
    auto range = [](uint32_t from, uint32_t to) {
        CellList cells;
        for (uint32_t c = from; c <= to; ++c) cells.push_back(c);
        return cells;
    };
    // 3 wide, 10 high: a shift is 24 cells; cell 6 just fits, 7 and the cells beyond the grid
    // stay, and so does position 0, which is no cell.
    ModMapTemplate narrow(MapTemplate(2, 3, 10, {{0, 6, 7, 31, 1000}}, CellList{6, 7, 0, 4000000000u},
                                      CellList{}, CellList{}, game::maps::Coordinate(0, 0), false));
    narrow.moveLayerDown(ModMapTemplate::PATH_INDEX);
    EXPECT_EQ(narrow.getPath()[0], (CellList{0, 30, 7, 31, 1000}));
    narrow.moveLayerDown(ModMapTemplate::BUSY_INDEX);
    // The strips 1 to 24 and 7 to 30 overlap, so cells 7 to 24 are listed twice. Duplicates are
    // kept.
    CellList busy{30, 7, 0, 4000000000u};
    for (uint32_t c : range(1, 24)) busy.push_back(c);  // the first eight rows
    for (uint32_t c : range(7, 30)) busy.push_back(c);  // the last eight rows
    EXPECT_EQ(*narrow.getBusyCells(), busy);

    // Fewer than eight rows: nothing moves, and both strips are the whole grid.
    ModMapTemplate flat(
        MapTemplate(3, 2, 5, {}, CellList{3}, CellList{}, CellList{}, game::maps::Coordinate(0, 0), false));
    flat.moveLayerDown(ModMapTemplate::BUSY_INDEX);
    CellList expected{3};
    // The grid has ten cells, so each strip stops at 10 and the same range is appended twice.
    for (int strip = 0; strip < 2; ++strip)
        for (uint32_t c : range(1, 10)) expected.push_back(c);
    EXPECT_EQ(*flat.getBusyCells(), expected);
}

TEST(ModMapTemplate, TogglingAndClearingTouchOnlyTheCopyAndItsLayer) {
    MapTemplate source = tallMap();
    ModMapTemplate edit(source);
    // Cell 12 is not in the list: the first call appends it and the second removes it.
    edit.updateBusyCell(12);
    edit.updateBusyCell(12);
    EXPECT_EQ(*edit.getBusyCells(), *source.getBusyCells());
    edit.updateBusyCell(700);
    edit.updateBusyCell(700);
    // Removing 700 and adding it again moves it to the end, so toggling twice restores the content
    // but not the order.
    EXPECT_EQ(*edit.getBusyCells(), (CellList{5, 748, 749, 700}));
    edit.updatePathCell(ModMapTemplate::PATH_INDEX, 5);  // first occurrence goes
    EXPECT_EQ(edit.getPath()[0], (CellList{5, 6}));
    edit.updatePathCell(ModMapTemplate::FACTORY_INDEX, 10);
    EXPECT_EQ(*edit.getFactoryCells(), (CellList{8, 9, 10}));
    // Index 4 reaches the second path, which places PATH_INDEX at 3. The first path stays as it
    // was.
    edit.clear(4);
    EXPECT_TRUE(edit.getPath()[1].empty());
    EXPECT_EQ(edit.getPath()[0], (CellList{5, 6}));
    edit.updatePathCell(40, 1);  // no such path: nothing happens
    EXPECT_EQ(source.getPath()[0], (CellList{5, 5, 6}));
    EXPECT_EQ(*source.getFactoryCells(), (CellList{8, 9}));
    EXPECT_FALSE(edit.isCenter() || edit.isTop() || edit.isBottom());
}

TEST(ModMapTemplate, ExportIsOneMapRecordThatReadsBack) {
    MapTemplate source(3, 4, 4, {{0, 1, 2}}, std::nullopt, CellList{7}, CellList{},
                       game::maps::Coordinate(12.5, -3), false);
    ModMapTemplate edit(source);
    std::string xml = edit.toXML();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    pugi::xml_node map = doc.child("map");
    EXPECT_STREQ(map.attribute("id").value(), "3");
    const char* order[] = {"width", "height", "busyCells", "factoryCells", "mineCells", "path", "base"};
    size_t i = 0;
    for (pugi::xml_node child : map.children()) {
        // Fatal, so that an unexpected extra element cannot index past the end of the array.
        ASSERT_LT(i, std::size(order));
        EXPECT_STREQ(child.name(), order[i++]);
    }
    // Catches elements missing at the end, which the loop alone would not notice.
    EXPECT_EQ(i, std::size(order));
    EXPECT_STREQ(map.child("path").attribute("value").value(), "0,1,2");
    // The source has no busy cells at all, yet the element is still written, with an empty value.
    EXPECT_STREQ(map.child("busyCells").attribute("value").value(), "");
    pugi::xml_node base = map.child("base");
    EXPECT_STREQ(base.first_child().name(), "left");
    EXPECT_STREQ(base.child("left").attribute("value").value(), "false");
    EXPECT_STREQ(base.child("x").attribute("value").value(), "12.5");
    EXPECT_STREQ(base.child("y").attribute("value").value(), "-3");
    // A node that does not exist converts to false.
    EXPECT_FALSE(map.child("camera"));
}

}  // namespace
}  // namespace td::parser
