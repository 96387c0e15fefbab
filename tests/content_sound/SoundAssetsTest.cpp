// The generated sounds: every id the game plays has a file in the asset tree that SDL_mixer
// decodes, of a sensible length and level; looping tracks join end to start without a gap or
// a click; no two sounds are the same; and the generator writes the same bytes every time.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = QV_ASSET_DIR;
const fs::path kList = fs::path(QV_SOURCE_DIR) / "tools" / "soundgen" / "sounds.txt";
constexpr int kRate = 44100;

struct Entry {
    std::string id, folder, group;
};

std::vector<Entry> readList() {
    std::vector<Entry> out;
    std::ifstream in(kList);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        Entry e;
        std::getline(f, e.id, '\t');
        std::getline(f, e.folder, '\t');
        std::getline(f, e.group, '\t');
        out.push_back(e);
    }
    return out;
}

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Every id the game can ask for, built from its naming rules rather than copied from the list.
std::set<std::string> idsTheGamePlays() {
    std::set<std::string> ids = {
        "menu",       "campaign",    "greenAction", "greenIdle",   "iceAction", "iceIdle",     "desertAction",
        "desertIdle", "endAction",   "click",       "noclick",     "achiev",    "building",    "upgrade",
        "towerSell",  "exp",         "mineSet",     "animalDied",  "towerAura", "towerOpen",   "towerClose",
        "factCoin",   "factCollect", "rubyDrop",    "rubyCollect", "goldDrop",  "goldCollect", "ray",
        "gateHit",    "gateCrash",   "rockHit",     "rockCrash",   "wave",      "win",         "fail",
        "speedUp",    "speedDown",   "t05h",        "m07b"};
    for (int t : {0, 1, 2, 4, 5, 6, 7, 97, 98}) ids.insert("t" + two(t) + "s");
    for (int m : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}) ids.insert("m" + two(m) + "a");
    for (int s : {1, 2, 3, 4, 5, 7, 8}) ids.insert("s" + two(s) + "a");
    for (int m : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11})
        for (const char* v : {"", "2", "3"}) ids.insert("m" + two(m) + "d" + v);
    for (int s : {1, 2, 3, 4, 5, 6, 7, 9})
        for (const char* v : {"", "2", "3"}) ids.insert("s" + two(s) + "d" + v);
    for (const char* single : {"m07d", "m12d", "m13d", "s08d"}) ids.insert(single);
    return ids;
}

const std::set<std::string> kMusic = {"menu",    "campaign",     "greenAction", "greenIdle", "iceAction",
                                      "iceIdle", "desertAction", "desertIdle",  "endAction"};

// Where a looping sound starts again: 0 for the tracks, 8 ms for the ray.
std::map<std::string, int> loopStarts() {
    std::map<std::string, int> m;
    for (const auto& id : kMusic)
        if (id != "endAction") m[id] = 0;
    m["ray"] = kRate * 8 / 1000;
    return m;
}

struct Decoded {
    std::vector<int16_t> pcm;
    std::string error;
};

// Decodes a file completely, mono 16-bit at 44.1 kHz (the mixer converts to the device format).
Decoded decode(const fs::path& file) {
    Decoded d;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        d.error = Mix_GetError();
        return d;
    }
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    d.pcm.assign(s, s + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return d;
}

double rms(const std::vector<int16_t>& p, size_t from, size_t count) {
    double acc = 0.0;
    for (size_t i = from; i < from + count; ++i) acc += static_cast<double>(p[i]) * p[i];
    return std::sqrt(acc / static_cast<double>(count));
}

// The largest sample-to-sample step that the sound itself takes often: a seam that jumps
// further than this is a click.
double typicalLargeStep(const std::vector<int16_t>& p) {
    std::vector<int> steps;
    steps.reserve(p.size());
    for (size_t i = 1; i < p.size(); ++i) steps.push_back(std::abs(p[i] - p[i - 1]));
    const size_t k = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
    return steps[k];
}

class SoundAssets : public ::testing::Test {
protected:
    // A failure here would only skip the tests, so it is kept and reported by each test instead.
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless a driver is asked for
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            setupError_ = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
            setupError_ = std::string("Mix_OpenAudioDevice: ") + Mix_GetError();
            return;
        }
        list_ = readList();
        for (const auto& e : list_) decoded_[e.id] = decode(kAssets / e.folder / (e.id + ".mp3"));
    }
    void SetUp() override { ASSERT_TRUE(setupError_.empty()) << setupError_; }
    static void TearDownTestSuite() {
        decoded_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    static inline std::string setupError_;
    static inline std::vector<Entry> list_;
    static inline std::map<std::string, Decoded> decoded_;
};

TEST_F(SoundAssets, ListHoldsExactlyTheIdsTheGamePlaysInTheirFolders) {
    ASSERT_FALSE(list_.empty()) << "cannot read " << kList;
    std::set<std::string> listed;
    for (const auto& e : list_) {
        listed.insert(e.id);
        EXPECT_EQ(e.folder, kMusic.count(e.id) ? "music" : "sound") << e.id;
    }
    const auto wanted = idsTheGamePlays();
    std::vector<std::string> missing, extra;
    std::set_difference(wanted.begin(), wanted.end(), listed.begin(), listed.end(),
                        std::back_inserter(missing));
    std::set_difference(listed.begin(), listed.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "not in the list: " << ::testing::PrintToString(missing);
    EXPECT_TRUE(extra.empty()) << "nothing plays: " << ::testing::PrintToString(extra);
}

TEST_F(SoundAssets, EverySoundDecodesWithALengthAndLevelThatFitsItsUse) {
    for (const auto& e : list_) {
        SCOPED_TRACE(e.id);
        const Decoded& d = decoded_.at(e.id);
        ASSERT_TRUE(d.error.empty()) << d.error;
        const double seconds = static_cast<double>(d.pcm.size()) / kRate;
        if (e.id == "endAction") {
            EXPECT_GE(seconds, 3.0);
            EXPECT_LE(seconds, 15.0);
        } else if (kMusic.count(e.id)) {
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 40.0);
        } else {
            EXPECT_GE(seconds, 0.02);
            EXPECT_LE(seconds, 3.0);
        }
        int peak = 0;
        size_t clipped = 0;
        for (int16_t v : d.pcm) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            if (v >= 32767 || v <= -32767) ++clipped;
        }
        EXPECT_GT(peak, 32768 / 5) << "too quiet";
        EXPECT_LT(clipped, d.pcm.size() / 2000 + 1) << "clips";
    }
}

TEST_F(SoundAssets, MusicTracksOpenAsStreams) {
    for (const auto& id : kMusic) {
        const fs::path file = kAssets / "music" / (id + ".mp3");
        Mix_Music* m = Mix_LoadMUS(file.c_str());
        EXPECT_NE(m, nullptr) << id << ": " << Mix_GetError();
        if (m != nullptr) {
            EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3) << id;
            Mix_FreeMusic(m);
        }
    }
}

// Looping: the decoder returns the loop without encoder padding (no gap at the seam), the
// loudness carries on across it, and the jump from the last sample to the loop start is no
// bigger than the steps the sound takes anyway.
TEST_F(SoundAssets, LoopsJoinWithoutGapOrClick) {
    const size_t window = kRate / 50;  // 20 ms
    for (const auto& [id, start] : loopStarts()) {
        SCOPED_TRACE(id);
        const auto& p = decoded_.at(id).pcm;
        ASSERT_GT(p.size(), static_cast<size_t>(start) + 4 * window);
        const double head = rms(p, static_cast<size_t>(start), window);
        const double tail = rms(p, p.size() - window, window);
        const double whole = rms(p, 0, p.size());
        EXPECT_GT(head, 0.1 * whole) << "silence after the loop start";
        EXPECT_GT(tail, 0.1 * whole) << "silence before the loop end";
        const double seam = std::abs(p[static_cast<size_t>(start)] - p.back());
        EXPECT_LE(seam, typicalLargeStep(p)) << "click at the seam";
    }
}

// The seam check must see a real gap: a loop with padding at its end fails it.
TEST_F(SoundAssets, SeamCheckSeesAGap) {
    auto p = decoded_.at("greenAction").pcm;
    ASSERT_FALSE(p.empty());
    p.resize(p.size() + 1152, 0);  // one frame of silence, as a decoder without gapless support adds
    const size_t window = kRate / 50;
    EXPECT_LT(rms(p, p.size() - window, window), 0.1 * rms(p, 0, p.size()));
}

TEST_F(SoundAssets, NoTwoSoundsAreTheSame) {
    std::map<uint64_t, std::string> seen;
    for (const auto& e : list_) {
        uint64_t h = 1469598103934665603ull;
        for (int16_t v : decoded_.at(e.id).pcm) {
            h ^= static_cast<uint16_t>(v);
            h *= 1099511628211ull;
        }
        auto [it, fresh] = seen.emplace(h, e.id);
        EXPECT_TRUE(fresh) << e.id << " sounds the same as " << it->second;
    }
}

std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the generator again for two groups into a fresh folder: the bytes must match the build's.
TEST_F(SoundAssets, GeneratorWritesTheSameBytesEveryRun) {
    const fs::path out = fs::temp_directory_path() / ("qv_soundgen_" + std::to_string(getpid()));
    fs::remove_all(out);
    for (const std::string group : {"ui", "towers"}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl(QV_SOUNDGEN, QV_SOUNDGEN, "--list", kList.c_str(), "--out", out.c_str(), "--group",
                  group.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "soundgen failed for " << group;
    }
    int compared = 0;
    for (const auto& e : list_) {
        if (e.group != "ui" && e.group != "towers") continue;
        ++compared;
        EXPECT_EQ(bytesOf(out / e.folder / (e.id + ".mp3")), bytesOf(kAssets / e.folder / (e.id + ".mp3")))
            << e.id;
    }
    EXPECT_GT(compared, 0);
    fs::remove_all(out);
}

}  // namespace
