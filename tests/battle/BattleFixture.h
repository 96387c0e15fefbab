#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "ProcessObjects.h"
#include "platform/device/Random.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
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

// A battle without a screen: the small config, a storage folder of its own, a game clock
// stepped frame by frame, a seeded random source and fresh battle singletons, all dropped at
// the end.
class BattleFixture : public ::testing::Test {
protected:
    static constexpr std::uint64_t SEED = 20260;

    void SetUp() override { start(60); }
    void TearDown() override { finish(); }

    // (Re)starts the world at a frame rate.
    void start(std::uint32_t fps) {
        finish();
        objects.emplace();
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv-battle-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
        platform::Storage::configure(folder);
        fakes = platform::Services::installFakes();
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
        platform::Random::seedAll(SEED);
        running = true;
    }

    void finish() {
        if (!running) return;
        running = false;
        Pool::getInstance().destroy();
        towers::TowerFactory::resetInstance();
        efm.reset();
        objects.reset();
        platform::Random::gameplay().setSource(nullptr);
        platform::Services::reset();
        platform::Storage::reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        towers::ShootingObject::COUNTER_FPS = 10;
        towers::ShootingObject::MIN_SHOT_TIME = 2;
    }

    std::optional<ProcessObjects> objects;

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            nowMs += 1000 / BattleHost::fps();
            efm->onFrame();
        }
    }

    // The gameplay stream gives these numbers, then 0.99 for every further draw.
    void scriptDraws(std::deque<double> draws) {
        script = std::make_shared<std::deque<double>>(std::move(draws));
        drawsMade = std::make_shared<int>(0);
        auto queue = script;
        auto made = drawsMade;
        platform::Random::gameplay().setSource([queue, made] {
            ++*made;
            if (queue->empty()) return 0.99;
            double r = queue->front();
            queue->pop_front();
            return r;
        });
    }
    std::size_t drawsLeft() const { return script ? script->size() : 0; }
    int draws() const { return drawsMade ? *drawsMade : 0; }

    std::shared_ptr<utils::EnterFrameManager> efm;
    int frame = 0;
    std::uint64_t nowMs = 0;
    std::filesystem::path folder;
    platform::ServiceFakes fakes;
    std::shared_ptr<std::deque<double>> script;
    std::shared_ptr<int> drawsMade;
    bool running = false;
};

}  // namespace td::game::testing
