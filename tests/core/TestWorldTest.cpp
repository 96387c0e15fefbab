// The test world puts back whatever it set up or a test set through it when it ends, so the
// next test of the program finds the process as a fresh one would.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "../support/TestWorld.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeAnalyticsService.h"
#include "td/GlobalProfile.h"

namespace {

namespace fs = std::filesystem;

TEST(TestWorld, PutsBackEverythingItSetWhenItEnds) {
    fs::path folder;
    const platform::AnalyticsService* fake = nullptr;
    {
        qvtest::TestWorld world;
        folder = world.folder();
        EXPECT_TRUE(platform::Storage::isConfiguredFor(folder / "storage"));
        EXPECT_TRUE(ProcessObjects::exists());
        fake = world.fakes.analytics.get();
        EXPECT_EQ(platform::Services::analytics().get(), fake);
        td::GlobalProfile::getInstance().setSecond(true);
        world.scriptDraws({0.25});
        EXPECT_EQ(platform::Random::gameplay().next(), 0.25);
        EXPECT_EQ(world.draws(), 1);
        world.holdClocks(12345, 678);
        EXPECT_EQ(platform::Device::instance().wallClockSeconds(), 12345);
        EXPECT_EQ(platform::Device::instance().monotonicMs(), 678);
        platform::Storage::setWriteGate([](std::string_view) { return false; });
        platform::Storage::setReadFault([](std::string_view) { return EIO; });
        // A folder the test locked itself out of goes too.
        fs::create_directories(folder / "locked" / "inside");
        std::ofstream(folder / "locked" / "inside" / "file") << "x";
        fs::permissions(folder / "locked", fs::perms::none);
        EXPECT_NE(world.renderer(), nullptr);
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(platform::Storage::isConfiguredFor(folder / "storage"));
    EXPECT_FALSE(ProcessObjects::exists());
    EXPECT_NE(platform::Services::analytics().get(), fake);
    EXPECT_NE(platform::Random::gameplay().next(), 0.99) << "the scripted draws are gone";
    EXPECT_NE(platform::Device::instance().wallClockSeconds(), 12345);
    EXPECT_NE(platform::Device::instance().monotonicMs(), 678);

    // The next world finds a fresh installation: no settings, writes and reads that work.
    qvtest::TestWorld next;
    EXPECT_FALSE(td::GlobalProfile::getInstance().isSecond());
    ASSERT_TRUE(platform::Storage::instance().writeText("note", "x"));
    EXPECT_EQ(platform::Storage::instance().readText("note"), "x");
}

TEST(TestWorld, AroundTheRealGameItLeavesTheObjectsAndTheSeedToTheLaunch) {
    qvtest::TestWorld world(qvtest::TestWorld::realGame());
    EXPECT_FALSE(ProcessObjects::exists()) << "a launch's start-up owns them";
    EXPECT_EQ(world.fakes.analytics, nullptr);
    EXPECT_FALSE(platform::Services::analytics()->isAvailable()) << "the desktop services, analytics off";
    EXPECT_TRUE(platform::Storage::isConfiguredFor(world.folder() / "storage"));
    EXPECT_TRUE(fs::is_directory(world.folder() / "storage"));
}

}  // namespace
