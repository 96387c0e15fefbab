#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PagedList.h"
#include "platform/ui/VerticalLayout.h"

namespace platform {
namespace {

class PagedListTest : public UiFixture {
protected:
    // A 400 x 200 list at (100, 100) with 100 x 100 tiles: 8 a page.
    void SetUp() override {
        UiFixture::SetUp();
        list = PagedList::create();
        list->setPosition(100, 100);
        list->setSize(400, 200);
        list->setMinimumPageThrowVelocity(0.6f);
        list->setMinimumDragDistance(0.05f);
        for (int i = 0; i < 12; ++i) list->addItem(box(100, 100));
        stage->addChild(list);
        list->addEventListener(ScrollContainer::SCROLL, [this](Event&) {
            scrolls.push_back({list->horizontalScrollPosition(), list->isScrolling(), list->currentPage()});
        });
        list->addEventListener(ScrollContainer::SCROLL_COMPLETE, [this](Event&) { ++completes; });
    }
    // Holds the finger still for a while, so that the release throws nothing.
    void rest() { frames(15); }
    void settle() { frames(60); }

    struct Scroll {
        float position;
        bool scrolling;
        int page;
    };
    std::shared_ptr<PagedList> list;
    std::vector<Scroll> scrolls;
    int completes = 0;
};

TEST_F(PagedListTest, PagesAndTiles) {
    EXPECT_EQ(list->pageCount(), 2);
    EXPECT_EQ(list->currentPage(), 0);
    EXPECT_FLOAT_EQ(list->maxHorizontalScrollPosition(), 400);
    EXPECT_FLOAT_EQ(list->itemAt(8)->x(), 400);  // first tile of the second page
    EXPECT_FLOAT_EQ(list->itemAt(11)->x(), 700);
    for (int i = 0; i < 5; ++i) list->addItem(box(100, 100));
    EXPECT_EQ(list->pageCount(), 3);
    ASSERT_TRUE(list->clipRect());
    EXPECT_EQ(*list->clipRect(), Rect(0, 0, 400, 200));

    // Items taken away under the last page: the list falls back and says so.
    list->scrollToPage(2, 0);
    scrolls.clear();
    while (list->numItems() > 8) list->removeItem(list->itemAt(list->numItems() - 1).get());
    EXPECT_EQ(list->pageCount(), 1);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].position, 0.f);
}

TEST_F(PagedListTest, ReleaseSnapsByDistanceOrByThrowSpeed) {
    struct Case {
        const char* name;
        float distance;  // leftwards finger travel, px
        int steps;       // one frame each
        bool restFirst;
        int page;
    };
    const Case cases[] = {
        {"slow past half turns the page", 250, 25, true, 1},
        {"slow short of half comes back", 150, 15, true, 0},
        {"short quick flick turns the page", 40, 8, false, 1},  // 300 px/s = 3 in/s
        {"short slow drag comes back", 40, 80, false, 0},       // 30 px/s = 0.3 in/s
        {"flick backwards on the first page stays", -60, 6, false, 0},
        {"under the drag distance nothing moves", 4, 4, false, 0},
    };
    for (const Case& c : cases) {
        list->scrollToPage(0, 0);
        scrolls.clear();
        const float x0 = 300, y = 200;
        touch(TouchPhase::Began, x0, y);
        for (int i = 1; i <= c.steps; ++i) touch(TouchPhase::Moved, x0 - c.distance * i / c.steps, y);
        if (c.restFirst) rest();
        touch(TouchPhase::Ended, x0 - c.distance, y);
        settle();
        EXPECT_EQ(list->currentPage(), c.page) << c.name;
        EXPECT_FLOAT_EQ(list->horizontalScrollPosition(), 400.f * c.page) << c.name;
        EXPECT_FALSE(list->isScrolling()) << c.name;
        if (std::abs(c.distance) < 5) {
            EXPECT_TRUE(scrolls.empty()) << c.name;
        } else if (c.distance > 0) {
            ASSERT_FALSE(scrolls.empty()) << c.name;
            EXPECT_FALSE(scrolls.back().scrolling) << c.name << ": the last scroll event comes after the end";
        }
    }
}

TEST_F(PagedListTest, ThrowOnTheLastPageGoesNoFurther) {
    list->scrollToPage(1, 0);
    drag(300, 200, 240, 200, 6);
    settle();
    EXPECT_EQ(list->currentPage(), 1);
    drag(300, 200, 360, 200, 6);  // back to the first
    settle();
    EXPECT_EQ(list->currentPage(), 0);
}

TEST_F(PagedListTest, AnimatedScrollToPageRunsItsFullTime) {
    list->scrollToPage(1, 2.0);
    frames(60);
    EXPECT_TRUE(list->isScrolling());
    EXPECT_EQ(list->currentPage(), 1);  // the page it is on its way to
    const float halfway = list->horizontalScrollPosition();
    EXPECT_GT(halfway, 200.f);  // ease-out: more than half at half time
    EXPECT_LT(halfway, 400.f);
    list->scrollToPage(1, 0);  // asking again for its target does not cut it short
    frame();
    EXPECT_LT(list->horizontalScrollPosition(), 400.f);
    frames(59);
    EXPECT_FLOAT_EQ(list->horizontalScrollPosition(), 400.f);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(completes, 1);
    ASSERT_GE(scrolls.size(), 3u);
    EXPECT_TRUE(scrolls[scrolls.size() - 2].scrolling);
    EXPECT_FALSE(scrolls.back().scrolling);
    EXPECT_FLOAT_EQ(scrolls.back().position, 400.f);
}

TEST_F(PagedListTest, JumpToPageSendsOneScrollAndRepeatsNothing) {
    list->scrollToPage(1, 0);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_FALSE(scrolls[0].scrolling);
    EXPECT_EQ(scrolls[0].page, 1);
    list->scrollToPage(1, 0);
    list->scrollToPage(5, 0);  // clamped to the last page
    EXPECT_EQ(scrolls.size(), 1u);
}

TEST_F(PagedListTest, IndicatorAndListFollowEachOther) {
    // The wiring a page uses: every scroll shows the list's page on the indicator, and a change
    // of the indicator moves the list there at once.
    auto indicator = PageIndicator::create();
    indicator->setNormalSymbolFactory([] { return Quad::create(10, 10); });
    indicator->setGap(4);
    indicator->setPosition(100, 320);
    indicator->setSize(400, 20);
    stage->addChild(indicator);
    indicator->setPageCount(list->pageCount());
    list->addEventListener(ScrollContainer::SCROLL,
                           [&](Event&) { indicator->setSelectedIndex(list->currentPage()); });
    indicator->addEventListener(Event::CHANGE,
                                [&](Event&) { list->scrollToPage(indicator->selectedIndex(), 0); });

    // A slow drag across the middle: the indicator turns, the finger keeps the list.
    touch(TouchPhase::Began, 400, 200);
    for (int i = 1; i <= 25; ++i) touch(TouchPhase::Moved, 400.f - 10.f * i, 200);
    EXPECT_EQ(indicator->selectedIndex(), 1);
    EXPECT_FLOAT_EQ(list->horizontalScrollPosition(),
                    240.f);  // the drag counts from where it began to move the list
    rest();
    touch(TouchPhase::Ended, 150, 200);
    settle();
    EXPECT_FLOAT_EQ(list->horizontalScrollPosition(), 400.f);

    // A tap on the first dot takes the list back at once.
    const float firstDot = 100 + (400 - 24) / 2.f + 5;
    tap(firstDot, 330);
    EXPECT_EQ(indicator->selectedIndex(), 0);
    EXPECT_FLOAT_EQ(list->horizontalScrollPosition(), 0.f);

    // An animated scroll reaches its end although the indicator follows it.
    list->scrollToPage(1, 2.0);
    frames(30);
    EXPECT_EQ(indicator->selectedIndex(), 1);
    EXPECT_LT(list->horizontalScrollPosition(), 400.f);
    frames(90);
    EXPECT_FLOAT_EQ(list->horizontalScrollPosition(), 400.f);
}

TEST_F(PagedListTest, TileTapsOnlyWhenTheListDidNotScroll) {
    list->removeAllItems();
    int taps = 0;
    for (int i = 0; i < 12; ++i) {
        auto b = Button::create();
        b->setUpSkin(box(100, 100));
        b->setOnTriggered([&taps] { ++taps; });
        list->addItem(b);
    }
    tap(150, 150);
    EXPECT_EQ(taps, 1);
    drag(300, 150, 200, 150, 10);
    EXPECT_EQ(taps, 1);
    settle();
    // A finger that stops a running animation does not tap the tile under it.
    list->scrollToPage(0, 1.0);
    frames(10);
    tap(150, 150);
    EXPECT_EQ(taps, 1);
    settle();  // and the list comes to rest on the nearest whole page
    EXPECT_EQ(list->horizontalScrollPosition(), 400.f * list->currentPage());
    EXPECT_FALSE(list->isScrolling());
}

TEST(PagedListDrawing, FirstDrawingLaysOutAndTheViewClipsOtherPages) {
    auto renderer = Renderer::createHeadless(64, 32);
    ASSERT_NE(renderer, nullptr);
    auto stage = Stage::create(64, 32);
    auto list = PagedList::create();
    list->setPosition(8, 8);
    list->setSize(32, 16);
    for (std::uint32_t rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu})
        list->addItem(Quad::create(16, 16, rgb));
    stage->addChild(list);
    auto draw = [&] {
        renderer->clear(0x000000);
        renderer->renderTree(*stage);
        return renderer->readPixels();
    };
    struct Probe {
        int x, y;
        std::uint32_t argb;
    };
    auto expect = [](const Bitmap& b, std::initializer_list<Probe> probes, const char* what) {
        for (const Probe& p : probes)
            EXPECT_EQ(b.pixel(p.x, p.y), p.argb) << what << " at (" << p.x << ", " << p.y << ")";
    };
    expect(draw(), {{12, 12, 0xFFFF0000}, {28, 12, 0xFF00FF00}, {44, 12, 0xFF000000}, {12, 26, 0xFF000000}},
           "first page, nothing outside the view");
    list->scrollToPage(1, 0);
    expect(draw(), {{12, 12, 0xFF0000FF}, {28, 12, 0xFFFFFFFF}, {4, 12, 0xFF000000}}, "second page");
}

class ScrollContainerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = ScrollContainer::create();
        view->setLayout(std::make_shared<VerticalLayout>());
        for (int i = 0; i < 10; ++i) view->addContent(box(100, 50));
        view->setPosition(50, 50);
        view->setSize(100, 200);
        stage->addChild(view);
    }
    std::shared_ptr<ScrollContainer> view;
};

TEST_F(ScrollContainerTest, DragMovesThenRestsAndThrowGlidesToTheEnd) {
    EXPECT_FLOAT_EQ(view->maxVerticalScrollPosition(), 300);
    EXPECT_FLOAT_EQ(view->maxHorizontalScrollPosition(), 0);
    touch(TouchPhase::Began, 100, 200);
    for (int i = 1; i <= 21; ++i) touch(TouchPhase::Moved, 100, 200.f - 5.f * i);
    EXPECT_TRUE(view->isScrolling());
    EXPECT_FLOAT_EQ(view->verticalScrollPosition(), 100);  // 105 less the drag distance
    frames(15);
    touch(TouchPhase::Ended, 100, 95);
    frames(5);
    EXPECT_FLOAT_EQ(view->verticalScrollPosition(), 100);  // let go at rest: no glide
    EXPECT_FALSE(view->isScrolling());

    drag(100, 200, 100, 150, 5);  // 600 px/s upwards
    const float released = view->verticalScrollPosition();
    frames(10);
    EXPECT_GT(view->verticalScrollPosition(), released);
    frames(60);
    EXPECT_FLOAT_EQ(view->verticalScrollPosition(), 300);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollContainerTest, ContentOutsideTheViewIsClippedFromTouches) {
    auto below = view->viewport()->getChildAt(5);  // at y 250, outside the 200-high view
    EXPECT_EQ(stage->hitTest({100, 50 + 260}), stage.get());
    EXPECT_EQ(stage->hitTest({100, 50 + 150}), view->viewport()->getChildAt(3).get());
    view->setVerticalScrollPosition(100);
    EXPECT_EQ(stage->hitTest({100, 50 + 160}), below.get());
    view->setVerticalScrollPosition(1000);
    EXPECT_FLOAT_EQ(view->verticalScrollPosition(), 300);
}

}  // namespace
}  // namespace platform
