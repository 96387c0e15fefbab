/*
 * Tests the registry that tears down process-wide objects and the scoped owner built around it.
 * The free functions play the teardowns of singletons: most of them append a name to the shared
 * vector `ran`, and some enrol again from inside their own call. The expected content of that
 * vector then gives both order and count. The owner tests use real singletons instead and compare
 * pointers to see whether an object was replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessObjects.h"
#include "platform/anim/Timers.h"
#include "platform/log/Log.h"
#include "td/game/TowerDispatcher.h"
#include "td/parser/ConfigParser.h"
#include "td/utils/Singletons.h"

using td::utils::Singletons;

namespace {

std::vector<std::string> ran;

void dropA() {
    ran.push_back("a");
}
void dropB() {
    ran.push_back("b");
}
void dropC() {
    ran.push_back("c");
}
// Remakes what it drops, as a table cleared through its own accessor does.
void dropSelf() {
    ran.push_back("self");
    Singletons::enrol(&dropSelf);
}
// Makes something new on its way out: that goes too.
void dropMaking() {
    ran.push_back("making");
    Singletons::enrol(&dropC);
}
// Declared ahead because each of the pair enrols the other, so the registry never runs empty by
// itself.
void pong();
void ping() {
    Singletons::enrol(&pong);
}
void pong() {
    Singletons::enrol(&ping);
}

class SingletonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drained before the vector is cleared, since leftover teardowns may append to it while
        // they run.
        Singletons::tearDownAll();
        ran.clear();
    }
};

}  // namespace

TEST_F(SingletonsTest, TearsDownTheLastMadeFirstAndAThingMadeAgainTakesItsNewPlace) {
    Singletons::enrol(&dropA);
    Singletons::enrol(&dropB);
    Singletons::enrol(&dropC);
    Singletons::enrol(&dropA);  // made again after the others
    Singletons::enrol(&dropA);
    EXPECT_EQ(Singletons::size(), 3u);
    EXPECT_EQ(Singletons::tearDownAll(), 3u);
    // Enrolling a again moves its one entry to the back, giving b, c, a; teardown runs from the
    // back.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(Singletons::size(), 0u);
    EXPECT_EQ(Singletons::tearDownAll(), 0u);
}

TEST_F(SingletonsTest, WhatATeardownMakesGoesTooAndATableReachingItselfRunsOnce) {
    Singletons::enrol(&dropSelf);
    Singletons::enrol(&dropMaking);
    // The last enrolled runs first and adds dropC, which goes next; dropSelf enrolling itself
    // while it runs is not run or counted again, so 3.
    EXPECT_EQ(Singletons::tearDownAll(), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"making", "c", "self"}));
    EXPECT_FALSE(Singletons::isEnrolled(&dropSelf));
}

TEST_F(SingletonsTest, TeardownsThatRemakeOneAnotherForeverAreCutOffAndReported) {
    platform::log::Capture log;
    Singletons::enrol(&ping);
    Singletons::tearDownAll();
    EXPECT_EQ(Singletons::size(), 0u);
    EXPECT_TRUE(log.contains("core", "keep remaking one another"));
}

TEST(ProcessObjectsTest, EverythingMadeInItsLifeGoesWithItAndLeftoversGoWhenItIsMade) {
    auto leftover = td::game::TowerDispatcher::getInstance();  // made while no owner lived
    // Both pointers keep their old dispatcher alive, so a new one cannot reuse its address and the
    // inequality checks mean a different object.
    std::shared_ptr<td::game::TowerDispatcher> during;
    {
        ProcessObjects objects;
        EXPECT_TRUE(objects.owns());
        EXPECT_TRUE(ProcessObjects::exists());
        EXPECT_NE(td::game::TowerDispatcher::getInstance(), leftover);
        during = td::game::TowerDispatcher::getInstance();
        td::parser::ConfigParser::setDocument("<broken");
        platform::Timers::instance().start(10, [] {});
    }
    EXPECT_FALSE(ProcessObjects::exists());
    EXPECT_FALSE(td::parser::ConfigParser::hasInstance());
    EXPECT_EQ(platform::Timers::instance().pendingCount(), 0u);
    EXPECT_NE(td::game::TowerDispatcher::getInstance(), during);
    EXPECT_NO_THROW(td::parser::ConfigParser::getInstance()) << "back to the built-in config";
    // Made last so that it clears away what the checks above created again.
    ProcessObjects cleanUp;
}

TEST(ProcessObjectsTest, ASecondOwnerWhileOneLivesOwnsNothingAndSaysSo) {
    ProcessObjects objects;
    auto bus = td::game::TowerDispatcher::getInstance();
    platform::log::Capture log;
    {
        ProcessObjects second;
        EXPECT_FALSE(second.owns());
        EXPECT_TRUE(log.contains("core", "second owner"));
    }
    EXPECT_TRUE(ProcessObjects::exists());
    EXPECT_EQ(td::game::TowerDispatcher::getInstance(), bus);
}
