#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Analytics.h"
#include "Constants.h"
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
// small config of the parser tests, and every singleton of the player's state new.
class World : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        platform::Storage::configure(temp.folder());
        fakes = platform::Services::installFakes();
        Constants::loadDeployment();
        parser::ConfigParser::setDocument(configFixture());
        ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
    }
    void TearDown() override {
        resetAll();
        platform::Services::reset();
        platform::Storage::reset();
        parser::ConfigParser::useEmbeddedDocument();
        parser::ConfigParser::setProfileAccess(nullptr);
        platform::Device::instance().setWallClock(nullptr);
    }
    static void resetAll() {
        menu2::achievs::AchievManager::resetInstance();
        menu2::achievs::GameServicesHandler::resetInstance();
        menu2::EnergyHandler::resetInstance();
        RubyManager::resetInstance();
        parser::ConfigParser::resetInstance();
        ProfileHandler::resetInstance();
        GlobalProfile::resetInstance();
        Analytics::resetInstance();
        game::TowerDispatcher::resetInstance();
    }
    ProfileHandler& handler() { return ProfileHandler::getInstance(); }
    int32_t version() { return handler().getProfile().getVersion(); }

    TempStorage temp;
    platform::ServiceFakes fakes;
};

}  // namespace td::profile::testing
