/*
 * Checks the layouts by filling groups with boxes of known size, validating them and comparing
 * positions and sizes with figures worked out by hand. A test sets up the layout, adds the
 * children, gives the group a size or leaves it open, and only then calls validate, which does the
 * placing. Positions are relative to the group and listed in child order. A side left open is
 * measured from the content, while a fixed side gives the alignments room to work in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TiledColumnsLayout.h"
#include "platform/ui/TiledRowsLayout.h"
#include "platform/ui/VerticalLayout.h"

namespace platform {
namespace {

using Positions = std::vector<Point>;

class LayoutTest : public UiFixture {
protected:
    // Each Point in sizes is a width and a height, not a place. The group is not put on the stage,
    // so the caller has to validate it before reading anything.
    std::shared_ptr<LayoutGroup> groupOf(std::shared_ptr<Layout> layout, const std::vector<Point>& sizes) {
        auto group = LayoutGroup::create(std::move(layout));
        for (const Point& s : sizes) group->addChild(box(s.x, s.y));
        return group;
    }
    static Positions positions(const LayoutGroup& group) {
        Positions out;
        for (const auto& child : group.children()) out.emplace_back(child->x(), child->y());
        return out;
    }
};

void expectPositions(const Positions& actual, const Positions& expected, const std::string& what) {
    // The assertion keeps the loop from reading past the shorter list. It leaves only this helper,
    // so the calling test carries on with its remaining checks.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << what << ", item " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << what << ", item " << i;
    }
}

TEST_F(LayoutTest, VerticalAlignmentsInsideAndWithoutABox) {
    // Items 20x10, 40x30, 30x20; gap 10; padding top 5, right 6, bottom 7, left 8.
    struct Case {
        const char* name;
        HorizontalAlign h;
        VerticalAlign v;
        // An empty value leaves that side unset, so the group takes its size from the content and
        // the padding.
        std::optional<float> w, h_;
        Positions expected;
        float width, height;
    };
    // Open, the group is 8 + 40 + 6 = 54 wide and 5 + 10 + 10 + 30 + 10 + 20 + 7 = 92 high. At
    // width 100 there are 86 inside the padding, so the first item centres at 8 + (86 - 20) / 2 =
    // 41. At height 200 the 80 of content starts at 5 + (188 - 80) / 2 = 59 for middle and 200 - 7
    // - 80 = 113 for bottom. At height 50, bottom would give -37, so the content starts at the top
    // padding instead.
    const Case cases[] = {
        {"open box, left top",
         HorizontalAlign::Left,
         VerticalAlign::Top,
         {},
         {},
         {{8, 5}, {8, 25}, {8, 65}},
         54,
         92},
        {"open box, centred",
         HorizontalAlign::Center,
         VerticalAlign::Top,
         {},
         {},
         {{18, 5}, {8, 25}, {13, 65}},
         54,
         92},
        {"width 100, centred",
         HorizontalAlign::Center,
         VerticalAlign::Top,
         100.f,
         {},
         {{41, 5}, {31, 25}, {36, 65}},
         100,
         92},
        {"width 100, right",
         HorizontalAlign::Right,
         VerticalAlign::Top,
         100.f,
         {},
         {{74, 5}, {54, 25}, {64, 65}},
         100,
         92},
        {"height 200, middle",
         HorizontalAlign::Left,
         VerticalAlign::Middle,
         {},
         200.f,
         {{8, 59}, {8, 79}, {8, 119}},
         54,
         200},
        {"height 200, bottom",
         HorizontalAlign::Left,
         VerticalAlign::Bottom,
         {},
         200.f,
         {{8, 113}, {8, 133}, {8, 173}},
         54,
         200},
        {"content taller than box stays at the top",
         HorizontalAlign::Left,
         VerticalAlign::Bottom,
         {},
         50.f,
         {{8, 5}, {8, 25}, {8, 65}},
         54,
         50},
    };
    for (const Case& c : cases) {
        auto layout = std::make_shared<VerticalLayout>(10.f);
        layout->setPadding(Padding{5, 6, 7, 8});
        layout->setHorizontalAlign(c.h);
        layout->setVerticalAlign(c.v);
        auto group = groupOf(layout, {{20, 10}, {40, 30}, {30, 20}});
        if (c.w) group->setWidth(*c.w);
        if (c.h_) group->setHeight(*c.h_);
        group->validate();
        expectPositions(positions(*group), c.expected, c.name);
        EXPECT_FLOAT_EQ(group->width(), c.width) << c.name;
        EXPECT_FLOAT_EQ(group->height(), c.height) << c.name;
    }
}

TEST_F(LayoutTest, HorizontalRowWithJustifyAndCentring) {
    // The row is 20 + 4 + 40 = 64 wide in 196 of inner width: centred it starts at 2 + (196 - 64)
    // / 2 = 68, right aligned at 200 - 2 - 64 = 134. Across, each item is aligned by its own
    // height: in the middle the first is at 2 + (46 - 10) / 2 = 20 and the second at 2 + (46 - 30)
    // / 2 = 10.
    struct Case {
        const char* name;
        HorizontalAlign h;
        VerticalAlign v;
        Positions expected;
        // Height of the second item, which stays 30 unless justify stretches it to the inner
        // height, 50 - 2 x 2 = 46.
        float lastHeight;
    };
    // Items 20x10, 40x30 in a 200 x 50 box, gap 4, padding 2 all round.
    const Case cases[] = {
        {"top left", HorizontalAlign::Left, VerticalAlign::Top, {{2, 2}, {26, 2}}, 30},
        {"middle", HorizontalAlign::Left, VerticalAlign::Middle, {{2, 20}, {26, 10}}, 30},
        {"centred bottom", HorizontalAlign::Center, VerticalAlign::Bottom, {{68, 38}, {92, 18}}, 30},
        {"right", HorizontalAlign::Right, VerticalAlign::Top, {{134, 2}, {158, 2}}, 30},
        {"justify stretches across", HorizontalAlign::Left, VerticalAlign::Justify, {{2, 2}, {26, 2}}, 46},
    };
    for (const Case& c : cases) {
        auto layout = std::make_shared<HorizontalLayout>(4.f);
        layout->setPadding(2.f);
        layout->setHorizontalAlign(c.h);
        layout->setVerticalAlign(c.v);
        auto group = groupOf(layout, {{20, 10}, {40, 30}});
        group->setSize(200, 50);
        group->validate();
        expectPositions(positions(*group), c.expected, c.name);
        EXPECT_FLOAT_EQ(group->getChildAt(1)->height(), c.lastHeight) << c.name;
    }
}

TEST_F(LayoutTest, IncludeInLayoutIsApartFromVisible) {
    auto group = groupOf(std::make_shared<VerticalLayout>(5.f), {{10, 10}, {10, 20}, {10, 30}, {50, 40}});
    auto hidden = group->getChildAt(1);
    auto excluded = group->getChildAt(3);
    hidden->setVisible(false);
    // A position the layout would never choose, so finding it unchanged shows that the excluded
    // child was left alone.
    excluded->setPosition(300, 300);
    LayoutData::setIncludeInLayout(excluded, false);
    group->validate();
    // The hidden child still takes its 20 plus a gap, which puts the third at 10 + 5 + 20 + 5 =
    // 40. The excluded one adds neither to the height of 70 nor, with its width of 50, to the
    // width.
    expectPositions(positions(*group), {{0, 0}, {0, 15}, {0, 40}, {300, 300}},
                    "hidden counts, excluded does not");
    EXPECT_FLOAT_EQ(group->width(), 10);
    EXPECT_FLOAT_EQ(group->height(), 70);

    // Back in the layout, it follows the 70 of content and a gap of 5, and the group widens to it.
    LayoutData::setIncludeInLayout(excluded, true);
    group->validate();
    EXPECT_FLOAT_EQ(excluded->y(), 75);
    EXPECT_FLOAT_EQ(group->width(), 50);
}

TEST_F(LayoutTest, AnchoredEdgesCentresAndStretching) {
    auto group = LayoutGroup::create(std::make_shared<AnchorLayout>());
    struct Case {
        const char* name;
        // Right and bottom offsets count inwards from the far edges: 200 - 10 - 20 = 170 and 100 -
        // 5 - 10 = 85. Centre offsets shift from the middle, positive to the right and down, so 90
        // + 15 = 105 and 45 - 5 = 40. Left and right together set the width: 200 - 10 - 30 = 160.
        AnchorLayoutData anchors;
        bool anchored;
        Point expected;
        float width;
    };
    const Case cases[] = {
        {"left top", {.left = 10.f, .top = 5.f}, true, {10, 5}, 20},
        {"right bottom", {.right = 10.f, .bottom = 5.f}, true, {170, 85}, 20},
        {"centred", {.horizontalCenter = 0.f, .verticalCenter = 0.f}, true, {90, 45}, 20},
        {"off centre", {.horizontalCenter = 15.f, .verticalCenter = -5.f}, true, {105, 40}, 20},
        {"stretched left to right", {.left = 10.f, .right = 30.f, .top = 0.f}, true, {10, 0}, 160},
        {"no anchors keeps its place", {}, false, {3, 4}, 20},
    };
    std::vector<std::shared_ptr<DisplayObject>> items;
    for (const Case& c : cases) {
        auto item = box(20, 10);
        // No anchored case expects an x of 3 or a y of 4, so an item still there was not moved.
        item->setPosition(3, 4);
        // The last case gets no anchor data at all, rather than data with every anchor empty.
        if (c.anchored) LayoutData::setAnchors(item, c.anchors);
        group->addChild(item);
        items.push_back(item);
    }
    group->setSize(200, 100);
    group->validate();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->x(), cases[i].expected.x) << cases[i].name;
        EXPECT_FLOAT_EQ(items[i]->y(), cases[i].expected.y) << cases[i].name;
        EXPECT_FLOAT_EQ(items[i]->width(), cases[i].width) << cases[i].name;
    }
}

TEST_F(LayoutTest, AnchoredGroupWithoutSizeGrowsToItsOffsets) {
    auto group = LayoutGroup::create(std::make_shared<AnchorLayout>());
    auto a = box(30, 10);
    auto b = box(20, 40);
    LayoutData::setAnchors(a, {.left = 5.f, .right = 7.f});
    LayoutData::setAnchors(b, {.bottom = 9.f, .horizontalCenter = 10.f});
    group->addChild(a);
    group->addChild(b);
    group->validate();
    EXPECT_FLOAT_EQ(group->width(), 42);   // 5 + 30 + 7 beats 20 + 2 x 10
    EXPECT_FLOAT_EQ(group->height(), 49);  // 40 + 9
    // Placed in the final width of 42: (42 - 20) / 2 + 10 = 21. The bottom offset then gives y =
    // 49 - 9 - 40 = 0.
    EXPECT_FLOAT_EQ(b->x(), 21);
    EXPECT_FLOAT_EQ(b->y(), 0);
}

TEST_F(LayoutTest, TiledRowsCountColumnsAndPagesByTheBox) {
    // Tiles 74 x 114 with gaps of 5 in a list three rows high.
    struct Case {
        const char* name;
        float width;
        // The requested count is an upper limit: asking for 9 still gives 8 or 6 when no more fit.
        // With 0 the width alone decides.
        int items, requestedColumns;
        int columns, pages;
        int probe;
        Point probeAt;
    };
    const float height = 3 * 114 + 10;
    // Eight tiles take 8 x 74 + 7 x 5 = 627 and a ninth would need 706, so 668 holds eight with a
    // margin of (668 - 627) / 2 = 20.5. At 476, six take 469 and leave 3.5 on each side; three
    // rows make 18 a page, so item 18 opens the second page. Five take 390, with a margin of 43.
    const Case cases[] = {
        {"668 wide: 8 columns, one page", 668, 23, 9, 8, 1, 8, {20.5f, 119}},
        {"476 wide: 6 columns, two pages", 476, 23, 9, 6, 2, 18, {476 + 3.5f, 0}},
        {"476 wide, at most 5 columns", 476, 10, 5, 5, 1, 9, {43 + 4 * 79, 119}},
        {"exact fit", 3 * 74 + 2 * 5, 7, 0, 3, 1, 6, {0, 238}},
    };
    for (const Case& c : cases) {
        auto layout = std::make_shared<TiledRowsLayout>();
        layout->setGap(5);
        layout->setPaging(Paging::Horizontal);
        layout->setRequestedColumnCount(c.requestedColumns);
        auto group = LayoutGroup::create(layout);
        for (int i = 0; i < c.items; ++i) group->addChild(box(74, 114));
        // The box is the size of one page, not of the group, whose width below comes to the page
        // count times the box width.
        group->setLayoutBox(c.width, height);
        group->validate();
        EXPECT_EQ(layout->columnCount(), c.columns) << c.name;
        EXPECT_EQ(layout->rowCount(), 3) << c.name;
        EXPECT_EQ(layout->pageCount(), c.pages) << c.name;
        EXPECT_FLOAT_EQ(group->width(), c.pages * c.width) << c.name;
        EXPECT_FLOAT_EQ(group->getChildAt(c.probe)->x(), c.probeAt.x) << c.name;
        EXPECT_FLOAT_EQ(group->getChildAt(c.probe)->y(), c.probeAt.y) << c.name;
    }
}

TEST_F(LayoutTest, TilesCentreSmallerItemsAndCanBeSquare) {
    auto layout = std::make_shared<TiledRowsLayout>();
    layout->setGap(4);
    auto group = groupOf(layout, {{74, 114}, {50, 50}, {30, 20}});
    group->validate();
    // The tile takes the largest width and the largest height among the items. The second tile
    // starts at 74 + 4 = 78 and its 50 x 50 item is inset by (74 - 50) / 2 = 12 and (114 - 50) / 2
    // = 32.
    expectPositions(positions(*group), {{0, 0}, {78 + 12, 32}, {156 + 22, 47}}, "centred in 74 x 114 tiles");
    EXPECT_FLOAT_EQ(group->width(), 3 * 74 + 8);

    layout->setUseSquareTiles(true);
    EXPECT_TRUE(group->isInvalid());  // a changed layout lays its groups out again
    group->validate();
    // The longer side, 114, now serves for both. Tiles start every 118, and even the largest item
    // is inset, by (114 - 74) / 2 = 20.
    expectPositions(positions(*group), {{20, 0}, {118 + 32, 32}, {236 + 42, 47}}, "square 114 tiles");
}

TEST_F(LayoutTest, TiledColumnsFillColumnByColumn) {
    auto layout = std::make_shared<TiledColumnsLayout>();
    layout->setGap(5);
    // The group has no size of its own, so this count decides where a column ends: items 0 to 11
    // fill the first, 12 to 22 the second.
    layout->setRequestedRowCount(12);
    auto group = LayoutGroup::create(layout);
    for (int i = 0; i < 23; ++i) group->addChild(box(173, 40));
    group->validate();
    struct Probe {
        int index;
        Point at;
    };
    for (const Probe& p :
         {Probe{0, {0, 0}}, Probe{11, {0, 495}}, Probe{12, {178, 0}}, Probe{22, {178, 450}}}) {
        // Rows are 45 apart, so item 11 is at 11 x 45 = 495 and item 22, the eleventh of its
        // column, at 450. The second column starts at 173 + 5 = 178.
        EXPECT_FLOAT_EQ(group->getChildAt(p.index)->x(), p.at.x) << p.index;
        EXPECT_FLOAT_EQ(group->getChildAt(p.index)->y(), p.at.y) << p.index;
    }
    EXPECT_EQ(layout->columnCount(), 2);
    EXPECT_FLOAT_EQ(group->width(), 351);
    EXPECT_FLOAT_EQ(group->height(), 535);
}

TEST_F(LayoutTest, NestedGroupsAreMeasuredInnermostFirstAndPivotsRespected) {
    auto row = groupOf(std::make_shared<HorizontalLayout>(3.f), {{10, 10}, {20, 10}});
    auto column = LayoutGroup::create(std::make_shared<VerticalLayout>(2.f));
    auto centred = box(40, 20);
    // The layout places the drawn edges, not the pivot, so x and y come out larger by the pivot: x
    // is 0 + 20, and y is 10 for the row, 2 for the gap and 10 for the pivot.
    centred->setPivot(20, 10);  // drawn around its middle
    column->addChild(row);
    column->addChild(centred);
    column->validate();
    EXPECT_FLOAT_EQ(row->width(), 33);
    EXPECT_FLOAT_EQ(column->width(), 40);
    EXPECT_FLOAT_EQ(centred->x(), 20);  // its left edge at 0
    EXPECT_FLOAT_EQ(centred->y(), 22);  // its top right under the row

    // A new child of the inner row is picked up by a pass of the outer group.
    row->addChild(box(30, 5));
    EXPECT_TRUE(row->isInvalid());
    // The row has to be measured before the column: it grows to 33 + 3 + 30 = 66 and becomes the
    // widest child. Measured the other way round, the column would keep its old width of 40.
    column->validate();
    EXPECT_FLOAT_EQ(row->width(), 66);
    EXPECT_FLOAT_EQ(column->width(), 66);
}

}  // namespace
}  // namespace platform
