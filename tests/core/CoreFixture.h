#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "../support/TestWorld.h"
#include "Analytics.h"
#include "Constants.h"
#include "platform/device/Device.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"

// Each test gets a test world of its own: a storage folder, recording service fakes and the
// process-wide objects.
class CoreFixture : public ::testing::Test {
protected:
    // A new launch of the game over the same storage folder.
    void restart() { world.restart(); }
    // Makes the storage folder impossible to open (a file stands where it should be).
    void breakStorage() {
        std::ofstream(world.folder() / "blocked") << "x";
        world.moveStorage("blocked/storage");
        restart();
    }

    qvtest::TestWorld world;
    platform::ServiceFakes fakes = world.fakes;
};
