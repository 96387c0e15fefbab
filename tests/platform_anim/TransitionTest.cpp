/*
 * Checks the easing curves at sample points against values worked out by hand, then their two
 * ends.
 */
#include <gtest/gtest.h>

#include "platform/anim/Transition.h"

namespace platform {
namespace {

TEST(TransitionTest, ValuesAlongEachCurve) {
    struct Case {
        Transition t;
        double p;
        double expected;
    };
    // The cubic curves can be checked by hand: EaseIn at 0.25 is 0.25 cubed, 0.015625; EaseOut is
    // 1 - 0.75 cubed, 0.578125; EaseInOut is 4 x 0.25 cubed, 0.0625, in its first half.
    // EaseOutBack goes above 1 before it ends.
    const Case cases[] = {
        {Transition::Linear, 0.3, 0.3},
        {Transition::EaseIn, 0.25, 0.015625},
        {Transition::EaseIn, 0.5, 0.125},
        {Transition::EaseOut, 0.25, 0.578125},
        {Transition::EaseOut, 0.5, 0.875},
        {Transition::EaseInOut, 0.25, 0.0625},
        {Transition::EaseInOut, 0.5, 0.5},
        {Transition::EaseInOut, 0.75, 0.9375},
        {Transition::EaseOutBack, 0.5, 1.0876975},
        {Transition::EaseOutBack, 0.25, 0.8174096875},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.t, c.p), c.expected, 1e-9) << static_cast<int>(c.t) << " at " << c.p;
}

TEST(TransitionTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Transition t : {Transition::Linear, Transition::EaseIn, Transition::EaseOut, Transition::EaseInOut,
                         Transition::EaseOutBack}) {
        EXPECT_NEAR(ease(t, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(ease(t, 1.0), 1.0, 1e-12);
    }
}

}  // namespace
}  // namespace platform
