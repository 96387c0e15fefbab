#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Analytics.h"
#include "Constants.h"
#include "ProcessObjects.h"
#include "TempStorage.h"
#include "platform/device/Device.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeGameService.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/RubyManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/menu2/achievs/GameServicesHandler.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

namespace td::profile::testing {

inline std::string configFixture() {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/td_parser/fixtures/base.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh installation for each test: its own storage folder, recording service fakes, the
// small config of the parser tests, and process-wide objects of its own.
class World : public ::testing::Test {
protected:
    void SetUp() override {
        objects.emplace();
        platform::Storage::configure(temp.folder());
        fakes = platform::Services::installFakes();
        Constants::loadDeployment();
        parser::ConfigParser::setDocument(configFixture());
        ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
    }
    void TearDown() override {
        objects.reset();
        platform::Services::reset();
        platform::Storage::reset();
    }
    ProfileHandler& handler() { return ProfileHandler::getInstance(); }
    int32_t version() { return handler().getProfile().getVersion(); }

    TempStorage temp;
    platform::ServiceFakes fakes;
    std::optional<ProcessObjects> objects;
};

}  // namespace td::profile::testing
