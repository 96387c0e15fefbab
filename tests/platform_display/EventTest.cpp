/*
 * Exercises event dispatch on bare dispatchers first, then on display trees. Listeners are
 * registered, removed or added while an event is under way, and a log or counter shows which ones
 * ran and in what order. The later tests follow events up through parents, on and off the stage,
 * and through the frame tick. Most callbacks capture test locals by reference, so dispatches must
 * happen while those locals live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

TEST(Events, ListenersRunInRegistrationOrderAndKeyedOnesOnce) {
    EventDispatcher d;
    std::string log;
    int key = 0;
    d.addEventListener("x", [&](Event&) { log += "a"; });
    auto keyed = d.addEventListener("x", &key, [&](Event&) { log += "b"; });
    // The key is already registered for this type, so the existing id comes back and the new
    // callback is dropped: the log never shows "B".
    EXPECT_EQ(d.addEventListener("x", &key, [&](Event&) { log += "B"; }), keyed);
    d.addEventListener("x", [&](Event&) { log += "c"; });
    d.addEventListener("y", [&](Event&) { log += "y"; });
    d.dispatchEventWith("x");
    EXPECT_EQ(log, "abc");
    d.removeEventListener("x", &key);
    log.clear();
    d.dispatchEventWith("x");
    EXPECT_EQ(log, "ac");
}

// Many keyed listeners of one type, as a bus that a crowd listens to: one taken out by its key
// or by its id leaves the rest in their order, and its key registers anew (last) afterwards.
TEST(Events, KeyedListenersAmongManyLeaveAndComeBackByKeyOrId) {
    EventDispatcher d;
    // Sized up front, because the addresses of the elements serve as keys and must not move.
    std::vector<int> keys(50), ran;
    std::vector<EventDispatcher::ListenerId> ids;
    for (int i = 0; i < 50; ++i)
        ids.push_back(d.addEventListener("x", &keys[i], [&ran, i](Event&) { ran.push_back(i); }));
    d.removeEventListener("x", &keys[10]);
    d.removeEventListener("x", ids[20]);
    d.removeEventListener("x", &keys[10]);  // gone already: nothing
    // Key 30 is still registered, so this returns its old id and -1 is never recorded.
    EXPECT_EQ(d.addEventListener("x", &keys[30], [&](Event&) { ran.push_back(-1); }), ids[30]);
    // Removal by id also released the key, so it registers afresh with a new id and runs last, as
    // 120.
    const auto again = d.addEventListener("x", &keys[20], [&](Event&) { ran.push_back(120); });
    EXPECT_NE(again, ids[20]);
    d.dispatchEventWith("x");
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        if (i != 10 && i != 20) expected.push_back(i);
    expected.push_back(120);
    EXPECT_EQ(ran, expected);
    d.removeEventListeners("x");
    EXPECT_FALSE(d.hasEventListener("x"));
    EXPECT_NE(d.addEventListener("x", &keys[0], [](Event&) {}), ids[0]) << "cleared keys register anew";
}

TEST(Events, RemovalDuringDispatch) {
    EventDispatcher d;
    std::string log;
    // Declared before the listeners, which read the ids by reference when they run, after both
    // have been assigned.
    EventDispatcher::ListenerId self = 0, later = 0;
    d.addEventListener("x", [&](Event&) { log += "1"; });
    self = d.addEventListener("x", [&](Event&) {
        log += "2";
        d.removeEventListener("x", self);   // itself
        d.removeEventListener("x", later);  // one still to come in this dispatch
    });
    later = d.addEventListener("x", [&](Event&) { log += "3"; });
    d.addEventListener("x", [&](Event&) {
        log += "4";
        d.addEventListener("x", [&](Event&) { log += "5"; });  // first runs next time
    });
    // The first pass gives "124": listener 3 is removed before its turn, and the one added by 4
    // waits. The second gives "145", as 2 and 3 are gone; 4 adds yet another listener, which again
    // does not run in the same pass.
    d.dispatchEventWith("x");
    EXPECT_EQ(log, "124");
    log.clear();
    d.dispatchEventWith("x");
    EXPECT_EQ(log, "145");
}

TEST(Events, RemovingAllListenersMidDispatchStopsTheRest) {
    EventDispatcher d;
    int calls = 0;
    d.addEventListener("x", [&](Event&) {
        ++calls;
        // Without a type it clears every listener, including the one now running, whose callback
        // must still finish normally.
        d.removeEventListeners();
    });
    d.addEventListener("x", [&](Event&) { ++calls; });
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(Events, ListenerOfAGoneOwnerNeverRuns) {
    EventDispatcher d;
    int calls = 0;
    auto owner = std::make_shared<int>(1);
    // The weak pointer ties the listener to its owner without keeping the owner alive. Once the
    // owner is gone, the next dispatch skips the callback, and the type no longer counts as having
    // a listener.
    d.addEventListener("x", std::weak_ptr<const void>(owner), [&](Event&) { ++calls; });
    d.dispatchEventWith("x");
    owner.reset();
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(Events, ObjectDroppedByItsOwnListenerStaysValidForTheDispatch) {
    auto parent = Sprite::create();
    auto child = Quad::create(1, 1);
    parent->addChild(child);
    std::string log;
    child->addEventListener("x", [&](Event&) {
        log += "a";
        parent->removeChild(child.get());
        child.reset();  // the last outside reference
    });
    child->addEventListener("x", [&](Event&) { log += "b"; });
    // The listener empties the child variable during the dispatch, so the call goes through a raw
    // pointer. After the removal and the reset, the dispatch itself has to keep the object alive
    // for the second listener to log "b".
    auto raw = child.get();
    raw->dispatchEventWith("x");
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST(Events, BubblingReachesAncestorsUntilStopped) {
    auto top = Sprite::create();
    auto mid = Sprite::create();
    auto leaf = Quad::create(1, 1);
    top->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> log;
    // Builds a listener that logs its name, with a star where the event started. The name is
    // captured by value because the parameter is gone once record returns; the log is shared by
    // reference.
    auto record = [&](const char* who) {
        return [&log, who](Event& e) {
            log.push_back(std::string(who) + (e.target() == e.currentTarget() ? "*" : ""));
        };
    };
    leaf->addEventListener("b", record("leaf"));
    mid->addEventListener("b", record("mid"));
    top->addEventListener("b", record("top"));
    leaf->dispatchEventWith("b", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf*", "mid", "top"}));

    log.clear();
    leaf->dispatchEventWith("b", false);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf*"}));

    log.clear();
    // Registered after the recorder on the same object, so "mid" is still logged before the event
    // is stopped on its way to top.
    mid->addEventListener("b", [](Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("b", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf*", "mid"}));
}

TEST(Events, StageEventsFollowTheTree) {
    auto stage = Stage::create(10, 10);
    auto holder = Sprite::create();
    auto leaf = Quad::create(1, 1);
    holder->addChild(leaf);
    std::vector<std::string> log;
    holder->addEventListener(Event::ADDED, [&](Event& e) {
        // Counts the holder's own additions and ignores any event that started at another object.
        if (e.target() == holder.get()) log.push_back("added");
    });
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("leafOn"); });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) {
        // Still reachable from the stage while it is told.
        log.push_back(leaf->stage() ? "leafOff(on)" : "leafOff(gone)");
    });
    stage->addChild(holder);
    EXPECT_EQ(leaf->stage(), stage.get());
    // The stage event goes out before the link is cut, so the leaf still finds its stage inside
    // the listener and loses it once the call returns.
    stage->removeChild(holder.get());
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(holder->parent(), nullptr);
    // Adding to a container that is not on the stage sends no stage event.
    auto loose = Sprite::create();
    loose->addChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"added", "leafOn", "leafOff(on)", "added"}));
}

TEST(Events, EnterFrameReachesListenersWithPassedTime) {
    auto stage = Stage::create(10, 10);
    auto a = Quad::create(1, 1);
    auto b = Quad::create(1, 1);
    stage->addChild(a);
    stage->addChild(b);
    double got = 0;
    int calls = 0;
    a->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        // The cast needs the exact type: a payload other than double would throw
        // std::bad_any_cast.
        got = std::any_cast<double>(e.data());
        ++calls;
        stage->removeChild(b.get());  // b leaves before its turn in this frame
    });
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++calls; });
    stage->advanceFrame(0.25);
    EXPECT_DOUBLE_EQ(got, 0.25);
    EXPECT_EQ(calls, 1);
    // Now a alone is listening on the stage, so the count goes from 1 to 2. Its listener removes b
    // a second time, which must do no harm.
    stage->advanceFrame(0.25);
    EXPECT_EQ(calls, 2);
}

}  // namespace
