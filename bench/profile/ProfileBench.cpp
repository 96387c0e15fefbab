// Saving and loading a full profile (all 40 campaign levels, all 48 achievements, every upgrade),
// against a bare write-and-rename of the same bytes. The goal: a save, the atomic write
// included, costs no more than twice the bare write-and-rename with the same flush to disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/Storage.h"
#include "td/profile/FileHandler.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() : path(fs::temp_directory_path() / ("qv-bench-profile-" + std::to_string(getpid()))) {
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

Folder& folder() {
    static Folder f;
    return f;
}

void fill(td::profile::Profile& p) {
    p.clean();
    p.setRubies(123456);
    for (uint32_t loc = 0; loc < 8; ++loc) {
        p.setLoc(loc);
        for (uint32_t level = 0; level < 5; ++level) {
            p.setPassed(loc, level, true);
            p.setLevelStars(loc, level, 3);
            p.setLevelScore(loc, level, 100000 + loc * 5 + level);
        }
    }
    for (uint32_t id = 0; id < 48; ++id) p.setAchiev(id, 1000 + id);
    for (uint32_t id = 0; id < 200; id += 1) {
        if (id % 10 < 9) p.setUpgrade(id);  // 0 to 198 with the gaps of the config: every upgrade
    }
    for (uint32_t id : {1u, 2u, 3u, 4u, 5u, 10u, 11u, 21u, 22u, 23u, 30u}) p.setMob(id);
    for (uint32_t id : {3u, 4u, 5u, 6u, 7u, 30u, 31u, 32u, 41u, 42u, 43u}) p.setObject(id);
    p.increaseVersion();
}

std::shared_ptr<platform::Storage> storage() {
    static auto s = std::make_shared<platform::Storage>(folder().path);
    return s;
}

void BM_SaveProfile(benchmark::State& state) {
    td::profile::FileHandler files(storage());
    fill(*files.getCurrent());
    for (auto _ : state) benchmark::DoNotOptimize(files.save());
    state.counters["bytes"] =
        static_cast<double>(td::profile::FileHandler::encode(*files.getCurrent()).size());
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

// The same bytes written to a temporary file, flushed to disk and renamed over the target:
// what an atomic write must do at the least.
void BM_BareWriteAndRename(benchmark::State& state) {
    td::profile::FileHandler files(storage());
    fill(*files.getCurrent());
    const auto bytes = td::profile::FileHandler::encode(*files.getCurrent());
    const fs::path temp = folder().path / "bare.tmp", target = folder().path / "bare";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), target.c_str());
    }
}
BENCHMARK(BM_BareWriteAndRename)->Unit(benchmark::kMicrosecond);

void BM_EncodeProfile(benchmark::State& state) {
    td::profile::FileHandler::registerAliases();
    td::profile::Profile p;
    fill(p);
    for (auto _ : state) benchmark::DoNotOptimize(td::profile::FileHandler::encode(p));
}
BENCHMARK(BM_EncodeProfile)->Unit(benchmark::kMicrosecond);

// Loading all three slots, nine full copies.
void BM_LoadSlots(benchmark::State& state) {
    {
        td::profile::FileHandler files(storage());
        for (uint32_t slot = 0; slot < 3; ++slot) {
            files.select(slot);
            fill(*files.getCurrent());
            for (int i = 0; i < 3; ++i) files.save();
        }
    }
    for (auto _ : state) {
        td::profile::FileHandler files(storage());
        benchmark::DoNotOptimize(files.getCurrent()->getLevels().size());
    }
}
BENCHMARK(BM_LoadSlots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
