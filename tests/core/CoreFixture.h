#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "../platform_storage/TempFolder.h"
#include "Analytics.h"
#include "Constants.h"
#include "platform/device/Device.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"

// Each test gets its own storage folder, recording service fakes and fresh singletons.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        platform::Storage::configure(temp.path() / "storage");
        fakes = platform::Services::installFakes();
        resetSingletons();
        platform::Device::resetInstance();
    }
    ~CoreFixture() override {
        resetSingletons();
        platform::Services::reset();
        platform::Storage::reset();
        platform::Device::resetInstance();
    }
    // A new launch of the game over the same storage folder.
    void restart() { resetSingletons(); }
    // Makes the storage folder impossible to open (a file stands where it should be).
    void breakStorage() {
        std::ofstream(temp.path() / "blocked") << "x";
        platform::Storage::configure(temp.path() / "blocked" / "storage");
        resetSingletons();
    }

    TempFolder temp;
    platform::ServiceFakes fakes;

private:
    static void resetSingletons() {
        Analytics::resetInstance();
        td::LangManager::resetInstance();
        td::GlobalProfile::resetInstance();
        Constants::LANG.clear();
    }
};
