#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform_storage/TempFolder.h"
#include "Analytics.h"
#include "LocNotifications.h"
#include "Main.h"
#include "ProcessObjects.h"
#include "Push.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/RubyManager.h"
#include "td/common/ui/ClickSound.h"
#include "td/game/TowerDispatcher.h"
#include "td/gate/Gate.h"
#include "td/menu2/shop/Shop.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

// A stage stepped frame by frame at 60 frames a second, its own storage folder, recording
// service fakes, the tap sounds recorded, and the process-wide objects of its own.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        platform::Storage::configure(temp.path() / "storage");
        fakes = platform::Services::installFakes();
        objects.emplace();
        platform::Random::seedAll(7);
        td::common::ui::ClickSound::setPlayer([this](const std::string& id) { sounds.push_back(id); });
        stage = platform::Stage::create(768, 1024);
        source = std::make_unique<platform::ManualFrameSource>(stage, 60);
    }
    ~AppFixture() override {
        source.reset();
        stage.reset();
        objects.reset();
        platform::Services::reset();
        platform::Storage::reset();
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

    TempFolder temp;
    platform::ServiceFakes fakes;
    std::optional<ProcessObjects> objects;
    std::vector<std::string> sounds;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::ManualFrameSource> source;
};
