#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../support/TestWorld.h"
#include "Analytics.h"
#include "Constants.h"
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

// A fresh installation for each test: a test world of its own (its storage folder, recording
// service fakes, process-wide objects) with the small config of the parser tests.
class World : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::loadDeployment();
        parser::ConfigParser::setDocument(configFixture());
        ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
    }
    ProfileHandler& handler() { return ProfileHandler::getInstance(); }
    int32_t version() { return handler().getProfile().getVersion(); }

    qvtest::TestWorld world;
    platform::ServiceFakes fakes = world.fakes;
};

}  // namespace td::profile::testing
