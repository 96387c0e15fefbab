#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "Analytics.h"
#include "LocNotifications.h"
#include "Main.h"
#include "Push.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/RubyManager.h"
#include "td/common/ui/ClickSound.h"
#include "td/game/TowerDispatcher.h"
#include "td/gate/Gate.h"
#include "td/menu2/shop/Shop.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

// A stage stepped frame by frame at 60 frames a second in a test world of its own (a scratch
// folder with the storage in it, recording service fakes, the process-wide objects, the random
// source seeded with 7), the tap sounds recorded.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        td::common::ui::ClickSound::setPlayer([this](const std::string& id) { sounds.push_back(id); });
        stage = platform::Stage::create(768, 1024);
        source = std::make_unique<platform::ManualFrameSource>(stage, 60);
    }
    ~AppFixture() override {
        source.reset();
        stage.reset();
    }

    void frames(int n = 1) { source->step(n); }
    void touch(platform::TouchPhase phase, float x, float y, int id = 1) {
        stage->enqueueTouch(id, phase, x, y);
        frames();
    }
    void tap(float x, float y, int id = 1) {
        touch(platform::TouchPhase::Began, x, y, id);
        touch(platform::TouchPhase::Ended, x, y, id);
    }

    static qvtest::TestWorld::Setup seeded() {
        qvtest::TestWorld::Setup setup;
        setup.seed = 7;
        return setup;
    }
    qvtest::TestWorld world{seeded()};
    platform::ServiceFakes fakes = world.fakes;
    std::vector<std::string> sounds;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::ManualFrameSource> source;
};
