#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "../platform_storage/TempFolder.h"
#include "Analytics.h"
#include "Constants.h"
#include "ProcessObjects.h"
#include "platform/device/Device.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"

// Each test gets its own storage folder, recording service fakes and process-wide objects.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        platform::Storage::configure(temp.path() / "storage");
        fakes = platform::Services::installFakes();
        objects.emplace();
    }
    ~CoreFixture() override {
        objects.reset();
        platform::Services::reset();
        platform::Storage::reset();
    }
    // A new launch of the game over the same storage folder.
    void restart() {
        objects.reset();
        objects.emplace();
    }
    // Makes the storage folder impossible to open (a file stands where it should be).
    void breakStorage() {
        std::ofstream(temp.path() / "blocked") << "x";
        platform::Storage::configure(temp.path() / "blocked" / "storage");
        restart();
    }

    TempFolder temp;
    platform::ServiceFakes fakes;
    std::optional<ProcessObjects> objects;
};
