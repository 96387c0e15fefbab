#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform_audio/AudioTestSounds.h"
#include "../support/TestWorld.h"
#include "Constants.h"
#include "StartupBase.h"
#include "platform/anim/TweenClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/device/Device.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/sound/SoundBackend.h"
#include "td/sound/SoundManager.h"
#include "td/utils/TextUtils.h"

// Each test gets its own storage folder and asset tree and process-wide objects.
class ResFixture : public ::testing::Test {
protected:
    ResFixture() {
        td::Resources::setAssetRoot((world.folder() / "assets").string());
        std::filesystem::create_directories(world.folder() / "assets");
    }

    // Writes a file of the asset tree (folders made as needed).
    void writeAsset(const std::string& path, const std::string& bytes) {
        auto file = world.folder() / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A short tone; the mixer reads it whatever the file's extension.
    static std::string toneBytes(double ms) {
        auto wav = audiotest::wav(ms);
        return std::string(wav.begin(), wav.end());
    }
    // Steps frames like the main loop until `done`; false after 600 frames.
    static bool runFrames(const bool& done) {
        for (int i = 0; i < 600 && !done; ++i) platform::TweenClock::instance().advance(1.0 / 60);
        return done;
    }

    // Runs one load, handed its completion callback, to the end as the main loop would.
    template <class Load>
    void run(Load&& load) {
        bool done = false;
        load([&] { done = true; });
        ASSERT_TRUE(runFrames(done));
    }

    qvtest::TestWorld world;
};
