#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "../support/TestWorld.h"
#include "platform/services/Services.h"
#include "td/RubyManager.h"
#include "td/game/BattleHost.h"
#include "td/game/Pool.h"
#include "td/game/ResourceManager.h"
#include "td/game/Stats.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/towers/ShotField.h"
#include "td/game/towers/TowerFactory.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game::testing {

inline std::string battleConfig() {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/battle/fixtures/battle.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A battle without a screen: the small config in a test world of its own (storage, fakes,
// process-wide objects, a seeded random source), a game clock stepped frame by frame; all of it
// goes at the end.
class BattleFixture : public ::testing::Test {
protected:
    static constexpr std::uint64_t SEED = 20260;

    void SetUp() override { start(60); }
    void TearDown() override { finish(); }

    // (Re)starts the world at a frame rate.
    void start(std::uint32_t fps) {
        finish();
        qvtest::TestWorld::Setup setup;
        setup.seed = SEED;
        world.emplace(setup);
        fakes = world->fakes;
        parser::ConfigParser::setDocument(battleConfig());
        profile::ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
        efm = std::make_shared<utils::EnterFrameManager>(nullptr, fps);
        BattleHost host;
        host.efm = efm;
        host.realFps = fps;
        host.pause = [this] { efm->pause(); };
        host.unpause = [this] { efm->unpause(); };
        host.isPaused = [this] { return efm->isPaused(); };
        host.isSpeededUp = [this] { return efm->getSpeed() == 2; };
        host.speedUp = [this] { efm->speedUp(); };
        host.slowDown = [this] { efm->slowDown(); };
        host.runTimeMs = [this] { return nowMs; };
        BattleHost::set(host);
    }

    void finish() {
        efm.reset();
        world.reset();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            nowMs += 1000 / BattleHost::fps();
            efm->onFrame();
        }
    }

    // The gameplay stream gives these numbers, then 0.99 for every further draw.
    void scriptDraws(std::deque<double> draws) { world->scriptDraws(std::move(draws)); }
    std::size_t drawsLeft() const { return world->drawsLeft(); }
    int draws() const { return world->draws(); }

    std::optional<qvtest::TestWorld> world;
    std::shared_ptr<utils::EnterFrameManager> efm;
    int frame = 0;
    std::uint64_t nowMs = 0;
    platform::ServiceFakes fakes;
};

}  // namespace td::game::testing
