/*
 * Compares two ways of reordering children on twin sprites built alike, over 50 random rounds. One
 * sprite is reordered step by step as the reference, the other in a single call, and each child's
 * final index must agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// Arranging in one pass gives the order that moving each listed child to the bottom in turn
// gives, with repeats, strangers and children left out of the list among them.
TEST(ChildOrder, ArrangingMatchesMovingEachToTheBottom) {
    // The fixed seed repeats the same rounds on every run, so a reported round number can be
    // reproduced.
    std::mt19937 draws(3);
    for (int round = 0; round < 50; ++round) {
        auto moved = Sprite::create(), arranged = Sprite::create();
        std::vector<std::shared_ptr<DisplayObject>> a, b;
        const int n = 1 + static_cast<int>(draws() % 12);
        for (int i = 0; i < n; ++i) {
            a.push_back(moved->addChild(Quad::create(1, 1)));
            b.push_back(arranged->addChild(Quad::create(1, 1)));
        }
        auto strangerA = Quad::create(1, 1), strangerB = Quad::create(1, 1);
        std::vector<std::shared_ptr<DisplayObject>> listA;
        std::vector<const DisplayObject*> listB;
        // Gives 0 to n + 3 entries, so the list may be empty, and one longer than n must hold a
        // repeat or the stranger.
        const int listed = static_cast<int>(draws() % (n + 4));
        for (int i = 0; i < listed; ++i) {
            // The extra value n stands for the stranger, a quad that was added to neither sprite.
            int pick = static_cast<int>(draws() % (n + 1));
            listA.push_back(pick == n ? strangerA : a[pick]);
            listB.push_back(pick == n ? strangerB.get() : b[pick].get());
        }
        // Goes backwards so that the first entry is moved last and ends at index 0. For a repeat
        // the earliest entry decides: the list 1, 0, 1 ends as 1, 0.
        for (auto it = listA.rbegin(); it != listA.rend(); ++it) moved->setChildIndex(it->get(), 0);
        arranged->arrangeChildren(listB);
        ASSERT_EQ(moved->numChildren(), arranged->numChildren());
        for (int i = 0; i < n; ++i) {
            int at = moved->getChildIndex(a[i].get());
            EXPECT_EQ(arranged->getChildIndex(b[i].get()), at) << "round " << round << " child " << i;
        }
        EXPECT_EQ(arranged->getChildIndex(strangerB.get()), -1);
    }
}

}  // namespace
