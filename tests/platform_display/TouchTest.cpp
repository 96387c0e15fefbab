/*
 * Drives a 400 by 400 stage with made-up touches, SDL mouse and finger events and key presses, and
 * checks what the listeners hear. A touch is first queued on the stage and reaches listeners only
 * when processTouches runs, so a test can put several changes into one frame or send them one by
 * one. The fixture's two buttons write entries such as L:began into a shared log, which the tests
 * compare in order, so both the content and the sequence of delivery are pinned.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

using namespace platform;

namespace {

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Hover:
            return "hover";
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
    }
    return "?";
}

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
    }
    return e;
}

// Two buttons side by side in a panel: left 0..100, right 100..200, both 0..100 high.
class TouchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Stage::create(400, 400);
        panel = Sprite::create();
        stage->addChild(panel);
        left = Quad::create(100, 100);
        right = Quad::create(100, 100);
        right->setX(100);
        panel->addChild(left);
        panel->addChild(right);
        for (auto* o : {left.get(), right.get()}) {
            // The listener holds a raw pointer to its own object, since a shared one would keep
            // the object alive through its own listener and the removal test could never free it.
            // When the event has no touch on o, getTouch gives null and the log says out.
            o->addEventListener(TouchEvent::TOUCH, [this, o](Event& e) {
                auto& te = static_cast<TouchEvent&>(e);
                std::string who = o == left.get() ? "L" : "R";
                const Touch* t = te.getTouch(o);
                log.push_back(who + ":" + (t ? phaseName(t->phase()) : "out"));
            });
        }
    }
    void touch(int id, TouchPhase phase, float x, float y) {
        stage->enqueueTouch(id, phase, x, y);
        stage->processTouches();
    }
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> panel;
    std::shared_ptr<Quad> left, right;
    std::vector<std::string> log;
};

TEST_F(TouchFixture, TouchBelongsToWhereItBegan) {
    touch(1, TouchPhase::Began, 50, 50);
    touch(1, TouchPhase::Moved, 150, 50);  // now over the right button
    touch(1, TouchPhase::Ended, 150, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"L:began", "L:moved", "L:ended"}));
    EXPECT_TRUE(stage->currentTouches().empty());
}

TEST_F(TouchFixture, PreviousPositionAndMovement) {
    const Touch* seen = nullptr;
    Point movement, previous;
    left->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        seen = static_cast<TouchEvent&>(e).getTouch(left.get(), TouchPhase::Moved);
        // Null for the began event, so only the move fills the two points: from (10, 10) to (15,
        // 30) gives a movement of (5, 20). They are copied here, so the checks below need no Touch
        // after delivery.
        if (seen) {
            movement = seen->getMovement(nullptr);
            previous = {seen->previousGlobalX(), seen->previousGlobalY()};
        }
    });
    touch(1, TouchPhase::Began, 10, 10);
    touch(1, TouchPhase::Moved, 15, 30);
    EXPECT_EQ(previous, Point(10, 10));
    EXPECT_EQ(movement, Point(5, 20));
}

TEST_F(TouchFixture, SeveralTouchesInOneEventAndTheParentSeesBoth) {
    std::vector<std::string> parentView;
    panel->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        // Touches at or below the panel, touches on the left button, and touches on the right that
        // have just begun. Both fingers landing gives 2/1/1; when the second only moves, the last
        // figure falls to 0 because its phase is no longer Began.
        parentView.push_back(std::to_string(te.getTouches(panel.get()).size()) + "/" +
                             std::to_string(te.getTouches(left.get()).size()) + "/" +
                             std::to_string(te.getTouches(right.get(), TouchPhase::Began).size()));
    });
    stage->enqueueTouch(1, TouchPhase::Began, 50, 50);
    stage->enqueueTouch(2, TouchPhase::Began, 150, 50);
    stage->processTouches();
    // One event: both buttons told once, the panel (their common parent) once, not twice.
    EXPECT_EQ(log, (std::vector<std::string>{"L:began", "R:began"}));
    EXPECT_EQ(parentView, (std::vector<std::string>{"2/1/1"}));

    log.clear();
    parentView.clear();
    touch(2, TouchPhase::Moved, 160, 50);
    // The unchanged touch comes along as stationary.
    EXPECT_EQ(log, (std::vector<std::string>{"L:stationary", "R:moved"}));
    EXPECT_EQ(parentView, (std::vector<std::string>{"2/1/0"}));
}

// An event shows a touch in one phase only, so putting both changes into one event would lose the
// began. The queue therefore has to be split, in order, within a single processTouches call.
TEST_F(TouchFixture, TwoChangesOfOneTouchInAFrameGoOutSeparately) {
    stage->enqueueTouch(1, TouchPhase::Began, 50, 50);
    stage->enqueueTouch(1, TouchPhase::Ended, 50, 50);
    stage->processTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"L:began", "L:ended"}));
}

TEST_F(TouchFixture, HoverFollowsThePointerAndTellsTheObjectItLeft) {
    touch(Touch::MOUSE_ID, TouchPhase::Hover, 50, 50);
    // Leaving is told to the old object after the new one has had its hover. The event that
    // reaches the left button holds no touch for it, hence out. The press that follows stays on
    // the right button and adds no further out.
    touch(Touch::MOUSE_ID, TouchPhase::Hover, 150, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"L:hover", "R:hover", "L:out"}));
    log.clear();
    touch(Touch::MOUSE_ID, TouchPhase::Began, 150, 50);
    touch(Touch::MOUSE_ID, TouchPhase::Ended, 150, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"R:began", "R:ended"}));
}

TEST_F(TouchFixture, StrayPhasesWithoutABeganAreIgnored) {
    touch(7, TouchPhase::Moved, 50, 50);
    touch(7, TouchPhase::Ended, 50, 50);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(stage->currentTouches().empty());
}

TEST_F(TouchFixture, UntouchableObjectLetsTouchesThroughToWhatIsBeneath) {
    auto cover = Quad::create(400, 400);
    cover->setTouchable(false);
    stage->addChild(cover);
    touch(1, TouchPhase::Began, 50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"L:began"}));
}

TEST_F(TouchFixture, TargetRemovedDuringTouchStillGetsTheEndAndNothingCrashesWhenItIsGone) {
    touch(1, TouchPhase::Began, 50, 50);
    // The fixture's left still owns the button, so it is off the stage but alive when its touch
    // ends.
    panel->removeChild(left.get());
    touch(1, TouchPhase::Ended, 50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"L:began", "L:ended"}));
    touch(2, TouchPhase::Began, 150, 50);
    left.reset();  // the touch's owner is gone before its touch ends
    // Panel and fixture held the right button; with both references dropped, the touch has no
    // living target left, and its end must still clear it from currentTouches.
    panel->removeChildren();
    right.reset();
    touch(2, TouchPhase::Ended, 150, 50);
    EXPECT_TRUE(stage->currentTouches().empty());
}

TEST_F(TouchFixture, MultiTapCountsQuickTapsInOnePlace) {
    std::vector<int> taps;
    left->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        if (auto* t = static_cast<TouchEvent&>(e).getTouch(left.get(), TouchPhase::Began))
            taps.push_back(t->tapCount());
    });
    touch(1, TouchPhase::Began, 50, 50);
    touch(1, TouchPhase::Ended, 50, 50);
    stage->advanceFrame(0.1);
    touch(1, TouchPhase::Began, 52, 50);
    touch(1, TouchPhase::Ended, 52, 50);
    // The second tap comes after a step of 0.1 and 2 pixels away, close enough to count as 2. A
    // step of 1.0 is too long a wait, so the third begins at 1 again although the place is the
    // same.
    stage->advanceFrame(1.0);
    touch(1, TouchPhase::Began, 52, 50);
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 1}));
}

TEST_F(TouchFixture, SdlMouseAndFingerEventsBecomeTouches) {
    stage->setInputScale(2, 2);  // window points to stage pixels
    // With a scale of 2, window point (25, 25) becomes stage point (50, 50), on the left button.
    stage->handleSdlEvent(mouse(SDL_MOUSEMOTION, 25, 25));
    stage->handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 25, 25));
    stage->handleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 25, 25));
    // A mouse event SDL made up from a finger is not a second touch.
    stage->handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 25, 25, SDL_TOUCH_MOUSEID));
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 99;
    e.tfinger.x = 0.375f;  // 150 of 400
    e.tfinger.y = 0.125f;
    stage->handleSdlEvent(e);
    e.type = SDL_FINGERUP;
    stage->handleSdlEvent(e);
    stage->processTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"L:hover", "L:began", "L:ended", "R:began", "R:ended"}));
}

TEST(Keys, BackAndMenuKeysReachListenersWhoCanConsumeThem) {
    auto stage = Stage::create(10, 10);
    auto child = Sprite::create();
    stage->addChild(child);
    std::vector<std::string> log;
    child->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        log.push_back(k.isBackKey() ? "back" : k.isMenuKey() ? "menu" : "other");
        if (k.isBackKey()) k.preventDefault();
    });
    // consumed is what dispatchKey should return: true only for the keys on which the listener
    // calls preventDefault. Escape counts as back and F1 as menu, alongside the two dedicated
    // keys.
    struct {
        SDL_Keycode key;
        bool consumed;
    } cases[] = {
        {SDLK_ESCAPE, true}, {SDLK_AC_BACK, true}, {SDLK_F1, false}, {SDLK_MENU, false}, {SDLK_a, false}};
    for (auto& c : cases) EXPECT_EQ(stage->dispatchKey(KeyboardEvent::KEY_DOWN, c.key), c.consumed) << c.key;
    EXPECT_EQ(log, (std::vector<std::string>{"back", "back", "menu", "menu", "other"}));

    // Through SDL; held-down repeats are not new presses.
    log.clear();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(stage->handleSdlEvent(e));
    e.key.repeat = 1;
    stage->handleSdlEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"back"}));
}

}  // namespace
