/*
 * Checks how objects are placed on the map's cell grid: which cells a held tower covers, when a
 * drop is accepted and paid for, and how the free-cell overlay and range ellipse follow. A
 * placement runs through prepareSet, which takes the object in hand, move, which finds the anchor
 * cell under it, and setObject, which drops it, or cancel, which gives up. The building layer owns
 * the cell state, and the overlay repeats its list of free cells. A refused drop leaves the tower
 * in use, so a test that takes one from the pool has to release it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TowerFixture.h"
#include "td/game/Ellipse.h"
#include "td/game/maps/GreenLayer.h"

namespace td::game::testing {
namespace {

using maps::Map;

class Placement : public TowerFixture {};

// Keeps the order of the entries, so a comparison also checks that the anchor comes first and
// where in the block a cell is missing.
std::vector<std::uint32_t> numbers(const maps::Cells& cells) {
    std::vector<std::uint32_t> out;
    for (const auto& entry : cells.getEntries()) out.push_back(entry.number);
    return out;
}

// The map is 6 cells wide and 8 high; odd rows sit half a cell to the right. Cell 20 is busy.
TEST_F(Placement, FootprintsAreSideTwoBlocksRedWhereAnyCellIsTakenOrOffTheGrid) {
    auto layer = battle();
    // Cells count from 1, row by row. From an even row the lower right neighbour is 6 further on
    // and the lower left 5, so 2 gives 8 and 7; from an odd row they are 7 and 6 further on, so 8
    // gives 15 and 14. Two rows down is 12 further on in both cases. A neighbour past the side or
    // the bottom becomes 0.
    struct Row {
        std::uint32_t anchor;
        std::vector<std::uint32_t> cells;  // 0: off the grid
        bool busy;
        const char* what;
    } rows[] = {
        {2, {2, 8, 7, 14}, false, "anchor, lower right, lower left, two rows down"},
        {6, {6, 12, 11, 18}, false, "the right edge of an even row fits"},
        {1, {1, 7, 0, 13}, true, "the left edge leaves the grid"},
        {12, {12, 0, 18, 24}, true, "the right edge of an odd row leaves the grid"},
        {38, {38, 44, 43, 0}, true, "the last two rows leave the grid"},
        {44, {44, 0, 0, 0}, true, "the last row"},
        {8, {8, 15, 14, 20}, true, "one busy cell turns the whole block red"},
    };
    auto tower = Pool::getInstance().getTower(0, 0, level(0));
    layer->prepareSet(tower, 0, false);
    for (const auto& row : rows) {
        layer->move(over(row.anchor));
        auto cells = layer->getCells(0);
        EXPECT_EQ(numbers(*cells), row.cells) << row.what;
        EXPECT_EQ(cells->isBusy(), row.busy) << row.what;
        // The entries carry the state of the block, not their own: with anchor 8 only cell 20 is
        // taken, yet 8, 15 and 14 are marked busy too.
        for (const auto& entry : cells->getEntries()) EXPECT_EQ(entry.busy, row.busy) << row.what;
        EXPECT_EQ(tower->getY(), Map::getInstance()->getCenters()[row.anchor].getY())
            << "held 70 above the finger";
    }
    // A finger moving inside one diamond keeps the anchor.
    auto point = over(2);
    layer->move(platform::Point(point.x + 10, point.y + 3));
    EXPECT_EQ(numbers(*layer->getCells(0)).front(), 2u);
    layer->cancel();
}

TEST_F(Placement, ADropOnFreeCellsPaysAndTakesTheBlockAndOneOnBusyCellsCostsNothing) {
    auto layer = battle();
    auto tower = build(0, 2);
    // The tower costs 45, so 955 is left, and the refused drops below must not change that.
    EXPECT_EQ(silver(), 1000u - 45);
    ASSERT_EQ(layer->getObjects().size(), 5u) << "four towers of the base and the new one";
    EXPECT_EQ(layer->getObjects().back(), tower);
    const auto& centre = Map::getInstance()->getCenters()[2];
    EXPECT_EQ(tower->getX(), centre.getX()) << "the origin lands on the anchor's centre";
    EXPECT_EQ(tower->getY(), centre.getY());
    for (std::uint32_t n : {2u, 8u, 7u, 14u}) EXPECT_TRUE(layer->isBusyCell(n)) << n;
    EXPECT_TRUE(tower->isPlaced());
    EXPECT_EQ(Stats::getInstance().getTowers(), 1u);

    // Over the tower just built, over the busy cell, off the grid: nothing is paid or left.
    for (std::uint32_t cell : {8u, 14u, 38u}) {
        // Anchor 8 covers 8, 15, 14 and 20, and anchor 14 covers 14, 20, 19 and 26, so both meet
        // the new tower and the busy cell. Anchor 38 needs a row the map does not have.
        auto held = Pool::getInstance().getTower(0, 0, level(0));
        layer->prepareSet(held, 0, false);
        layer->move(over(cell));
        layer->setObject();
        EXPECT_EQ(silver(), 1000u - 45) << cell;
        EXPECT_EQ(layer->getObjects().size(), 5u) << cell;
        EXPECT_TRUE(held->isBusy()) << "the button still holds its tower: it is not given back to the pool";
        EXPECT_FALSE(held->parent()) << "and it is off the battlefield";
        // Without this the refused tower would stay in use and the next round would get another
        // one from the pool.
        held->release();
    }
    EXPECT_EQ(Stats::getInstance().getTowers(), 1u);
}

TEST_F(Placement, HoldingIsOneObjectAtATimeAndADropWithNothingHeldDoesNothing) {
    auto layer = battle();
    // Taken before the drop, to show that a drop with empty hands takes no cell.
    auto before = layer->getEmptyCells();
    layer->setObject();  // nothing held
    EXPECT_EQ(layer->getEmptyCells(), before);

    auto first = Pool::getInstance().getTower(0, 0, level(0));
    auto second = Pool::getInstance().getTower(0, 0, level(0));
    layer->prepareSet(first, 0, false);
    EXPECT_TRUE(maps::GreenLayer::getInstance()->isShown()) << "a paid placement shows the free cells";
    layer->move(over(2));
    // Taking the second tower in hand replaces the first without placing it. The first had hovered
    // over cell 2, and the checks below show that hovering alone takes no cells.
    layer->prepareSet(second, 0, false);  // a second finger on another button
    EXPECT_EQ(layer->getCurrent(), second);
    EXPECT_FALSE(first->parent()) << "the first one was given up";
    layer->move(over(4));
    layer->setObject();
    EXPECT_EQ(layer->getObjects().back(), second);
    EXPECT_FALSE(layer->isBusyCell(2));
    EXPECT_FALSE(maps::GreenLayer::getInstance()->isShown());
    first->release();
}

TEST_F(Placement, FreeingCellsUnderAHeldFootprintTurnsThemGreenAtOnce) {
    auto layer = battle();
    auto sold = build(0, 2);
    auto held = Pool::getInstance().getTower(0, 0, level(0));
    layer->prepareSet(held, 0, false);
    layer->move(over(7));  // the block 7, 14, 13, 19 overlaps the tower's 2, 8, 7, 14
    ASSERT_TRUE(layer->getCells(0)->isBusy());
    // The sale frees 2, 8, 7 and 14. Only 7 and 14 stood in the way of the held block, so it must
    // be judged again by the layer itself, as no move follows before the drop.
    sold->sell();
    EXPECT_FALSE(layer->getCells(0)->isBusy()) << "no finger move needed";
    EXPECT_EQ(maps::GreenLayer::getInstance()->getNumbers(), layer->getEmptyCells());
    layer->setObject();
    EXPECT_EQ(layer->getObjects().back(), held);
}

// Cells freed while nothing is held (mines going off, towers sold) are noted; the overlay lays
// a picture on each of them when it is next shown, and at once while it is up.
TEST_F(Placement, TheOverlayFollowsTheFreeCellsWhetherShownOrNot) {
    auto layer = battle();
    auto green = maps::GreenLayer::getInstance();
    auto first = build(0, 2);
    // This block is 16, 22, 21 and 28 and shares no cell with the first one, so one sale can be
    // made with the overlay hidden and the other with it up.
    auto second = build(0, 16);
    ASSERT_FALSE(green->isShown());
    first->sell();
    // While the overlay is hidden only its numbers are compared; its pictures are counted once it
    // is shown.
    EXPECT_EQ(green->getNumbers(), layer->getEmptyCells());
    auto held = Pool::getInstance().getTower(0, 0, level(0));
    layer->prepareSet(held, 0, false);
    ASSERT_TRUE(green->isShown());
    EXPECT_EQ(green->quadCount(), layer->getEmptyCells().size());
    // Now the overlay is up, so the sale has to add the pictures for the freed cells as well as
    // their numbers.
    second->sell();
    EXPECT_EQ(green->getNumbers(), layer->getEmptyCells());
    EXPECT_EQ(green->quadCount(), layer->getEmptyCells().size());
    layer->cancel();
    held->release();
}

TEST_F(Placement, PreplacedObjectsStandFreeOfChargeAndABusyOneIsGivenBack) {
    // Level 1: no silver at all, guns on cells 2, 8 (inside the first block) and 16.
    auto layer = battle(1);
    // The base's objects come first in the list, so the guns start at index 4. The gun for cell 8
    // is refused because the one on cell 2 already covers 2, 8, 7 and 14.
    const auto& objects = layer->getObjects();
    ASSERT_EQ(objects.size(), 6u) << "the base's four, and two of the three guns";
    auto first = std::dynamic_pointer_cast<towers::Tower>(objects[4]);
    auto third = std::dynamic_pointer_cast<towers::Tower>(objects[5]);
    ASSERT_TRUE(first && third);
    EXPECT_TRUE(first->isPlaced()) << "a free placement is never refused for money";
    EXPECT_EQ(first->getX(), Map::getInstance()->getCenters()[2].getX());
    EXPECT_EQ(third->getX(), Map::getInstance()->getCenters()[16].getX());
    EXPECT_EQ(silver(), 0u);
    EXPECT_EQ(Stats::getInstance().getTowers(), 0u) << "no build is counted";
    EXPECT_FALSE(maps::GreenLayer::getInstance()->isShown());
    EXPECT_FALSE(first->getEllipse() && first->getEllipse()->parent()) << "no range shown";
    EXPECT_EQ(first->numChildren(), 1) << "its picture, and no build clip";
    // The pool's list holds free objects as well as busy ones, so the busy ones are counted
    // instead of taking its size.
    const auto& guns = Pool::getInstance().getList("tw0");
    EXPECT_EQ(std::count_if(guns.begin(), guns.end(), [](const auto& g) { return g->isBusy(); }), 2)
        << "the gun on the taken cell went back to the pool";
}

TEST_F(Placement, StopReleasesEveryPlacedObjectAndARestartSetsTheLayerUpAgain) {
    auto layer = battle();
    auto tower = build(0, 2);
    // Copied before the stop, which empties the layer's list. The copies also keep the objects
    // alive for the comparison by pointer.
    auto baseTowers = std::vector<maps::BuildingLayer::Object>(layer->getObjects().begin(),
                                                               layer->getObjects().begin() + 4);
    layer->stop();
    EXPECT_FALSE(tower->isBusy());
    EXPECT_TRUE(layer->getObjects().empty());
    // The layer is started again on its own, without a new battle, so cells and objects left over
    // from the first run would show here.
    layer->init(0, level(0));
    EXPECT_FALSE(layer->isBusyCell(2));
    ASSERT_EQ(layer->getObjects().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layer->getObjects()[i], baseTowers[i]) << "the base's objects are made once and reused";
        EXPECT_TRUE(layer->getObjects()[i]->isBusy());
    }
}

TEST_F(Placement, ADraggedTowerShowsItsRangeRedOverBusyCellsAndSelectionsShareOneEllipse) {
    fieldOnStage();
    auto layer = battle();
    auto held = Pool::getInstance().getTower(0, 0, level(0));
    layer->prepareSet(held, 0, false);
    layer->move(over(8));  // the block holds the busy cell 20
    ASSERT_TRUE(held->getEllipse());
    EXPECT_EQ(held->getEllipse()->getColour(), Ellipse::RANGE_RED);
    EXPECT_TRUE(held->getEllipse()->parent());
    layer->move(over(2));
    // The colour follows the block: anchor 2 covers free cells only, so the same held tower
    // changes from red to green.
    EXPECT_EQ(held->getEllipse()->getColour(), Ellipse::RANGE_GREEN);
    layer->setObject();

    auto other = build(0, 4);
    EXPECT_EQ(other->getEllipse(), held->getEllipse()) << "equal radii share one ellipse";
    // Both towers point to one ellipse, so having an ellipse does not mean showing it.
    // isEllipseHere tells whether it now stands at this tower.
    tapField(onScreen(held->getX(), held->getY()));
    EXPECT_TRUE(held->isSelected());
    EXPECT_TRUE(held->isEllipseHere());
    tapField(onScreen(other->getX(), other->getY()));
    EXPECT_FALSE(held->isSelected()) << "a selection drops every other";
    EXPECT_TRUE(other->isEllipseHere());
    EXPECT_EQ(other->getEllipse()->getX(), other->getX());
    EXPECT_EQ(other->getEllipse()->getY(), other->getY() + 17) << "the range centre lies 17 below the origin";

    // Empty ground: nothing of the field stops the touch, so the field takes the tap.
    const platform::Point ground = onScreen(600, 700);
    auto dragged = Pool::getInstance().getTower(0, 0, level(0));
    // The held tower makes the layer busy with a drag. A tap on a tower still selects it, but a
    // tap on the ground must not drop the selection until the drag is cancelled.
    layer->prepareSet(dragged, 0, false);  // a drag from the tower panel, a finger on a tower
    tapField(onScreen(other->getX(), other->getY()), 2);
    ASSERT_TRUE(other->isSelected());
    tapField(ground, 3);
    EXPECT_TRUE(other->isSelected()) << "not while a drag is in progress";
    layer->cancel();
    // The two phases are sent apart to show that the selection outlives the start of the touch and
    // goes with its end.
    touchField(platform::TouchPhase::Began, ground);
    EXPECT_TRUE(other->isSelected()) << "a tap is a touch that ends";
    touchField(platform::TouchPhase::Ended, ground);
    EXPECT_FALSE(other->isSelected());
    EXPECT_FALSE(other->getEllipse()->parent()) << "a tap on empty ground takes the ellipse off";
}

}  // namespace
}  // namespace td::game::testing
