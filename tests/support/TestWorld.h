#pragma once

// Everything a test needs of the process, owned in one place: a scratch folder (removed with all
// in it), the storage folder inside it, the outside services (recording fakes or the desktop
// ones), the process-wide objects, the seeded random source and the device's clocks. The
// destructor puts each back as a next test expects to find it, in the reverse order, however the
// test ended: nothing of one test reaches the next, whether they run in one process or in many.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ProcessObjects.h"
#include "ScratchFolder.h"
#include "platform/anim/TweenClock.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/display/Renderer.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"

namespace qvtest {

class TestWorld {
public:
    // The outside services a test runs with.
    enum class Services {
        Fakes,    // recording fakes, in `fakes`
        Desktop,  // the desktop implementations, analytics off, as a player's launch finds them
    };

    struct Setup {
        Services services = Services::Fakes;
        // The storage folder, relative to the scratch folder ("" for the scratch folder itself).
        std::filesystem::path storage = "storage";
        // Whether the world makes the process-wide objects; a launch of the game makes its own.
        bool objects = true;
        // The seed of both random streams; none leaves them as they are (a launch seeds them).
        std::optional<std::uint64_t> seed = 1;
    };

    // A test of the game's objects: fakes, storage, objects of its own, seeded.
    TestWorld() : TestWorld(Setup{}) {}
    explicit TestWorld(Setup setup) : folder_("qv-world") {
        platform::Storage::configure(folder_.path() / setup.storage);
        if (setup.services == Services::Fakes)
            fakes = platform::Services::installFakes();
        else
            platform::Services::useDesktop();
        if (setup.objects) objects_.emplace();
        if (setup.seed) platform::Random::seedAll(*setup.seed);
    }
    // The surroundings of a real launch of the game: the desktop services and an empty storage
    // folder; the launch's start-up owns the process-wide objects and seeds the random source.
    static Setup realGame() {
        Setup setup;
        setup.services = Services::Desktop;
        setup.objects = false;
        setup.seed.reset();
        return setup;
    }

    ~TestWorld() {
        // What the test left on the tween clock may hold game objects: it goes while they can.
        platform::TweenClock::instance().clear();
        objects_.reset();
        platform::Random::gameplay().setSource(nullptr);
        platform::Random::cosmetic().setSource(nullptr);
        platform::Device::instance().setWallClock(nullptr);
        platform::Device::instance().setMonotonicClock(nullptr);
        platform::Services::reset();
        platform::Storage::setReadFault(nullptr);
        platform::Storage::setWriteGate(nullptr);
        platform::Storage::reset();
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // The scratch folder, removed at the end.
    const std::filesystem::path& folder() const { return folder_.path(); }
    // The storage folder the game reads and writes.
    std::filesystem::path storageFolder() const { return platform::Storage::instance().folder(); }
    // Points the storage at another folder (relative to the scratch folder, or absolute).
    void moveStorage(const std::filesystem::path& folder) {
        platform::Storage::configure(folder_.path() / folder);
    }

    // The process-wide objects: a new launch over the same storage folder drops them and makes
    // them again; `dropObjects` ends them before the test looks at what they left.
    void restart() {
        objects_.reset();
        objects_.emplace();
    }
    void dropObjects() { objects_.reset(); }
    bool hasObjects() const { return objects_.has_value(); }

    // The random source: both streams from a seed, or the gameplay stream giving these numbers,
    // then 0.99 for every further draw.
    static void seed(std::uint64_t seed) { platform::Random::seedAll(seed); }
    void scriptDraws(std::deque<double> draws) {
        script_ = std::make_shared<std::deque<double>>(std::move(draws));
        drawsMade_ = std::make_shared<int>(0);
        auto queue = script_;
        auto made = drawsMade_;
        platform::Random::gameplay().setSource([queue, made] {
            ++*made;
            if (queue->empty()) return 0.99;
            double r = queue->front();
            queue->pop_front();
            return r;
        });
    }
    // Of the scripted numbers: how many are left, and how many draws were made.
    std::size_t drawsLeft() const { return script_ ? script_->size() : 0; }
    int draws() const { return drawsMade_ ? *drawsMade_ : 0; }

    // The device's clocks read `wallSeconds` (seconds since the epoch) and `monotonicMs`, which
    // the test moves on.
    void holdClocks(std::int64_t wall, std::int64_t monotonic) {
        wallSeconds = wall;
        monotonicMs = monotonic;
        platform::Device::instance().setWallClock([this] { return wallSeconds; });
        platform::Device::instance().setMonotonicClock([this] { return monotonicMs; });
    }
    std::int64_t wallSeconds = 0;
    std::int64_t monotonicMs = 0;

    // Steps the tween clock (which carries the asset loading) by frames of 1/60 s until `done`,
    // at most `frames` of them; whether `done` came.
    static bool stepTweensUntil(const bool& done, int frames = 1200) {
        for (int i = 0; i < frames && !done; ++i) platform::TweenClock::instance().advance(1.0 / 60);
        return done;
    }

    // A headless renderer of the size (made on the first call; null when it cannot be made),
    // for the textures of pictures and to draw. It outlives the process-wide objects, which
    // drop the textures made on it.
    platform::Renderer* renderer(int width = 8, int height = 8) {
        if (!renderer_) renderer_ = platform::Renderer::createHeadless(width, height);
        return renderer_.get();
    }

    // The recording fakes (with Services::Fakes).
    platform::ServiceFakes fakes;

private:
    ScratchFolder folder_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::optional<ProcessObjects> objects_;
    std::shared_ptr<std::deque<double>> script_;
    std::shared_ptr<int> drawsMade_;
};

}  // namespace qvtest
