// Plays one level of the shipped config headless and prints the run as one JSON line.
//   qv_battlesim --location L --level N [--survival] [--seed S] [--script FILE]
//                [--max-frames N] [--year-class Y] [--fps 60|30] [--assets DIR]
//                [--player careful|careless] [--waves N] [--config FILE] [--play-on]
//                [--upgrades ID,ID,...] [--profile FILE] [--seeds S,S,...]
// A script holds one action a line, "FRAME VERB ARGS"; an action at frame F runs once F frames
// have passed. Blank lines and lines starting with '#' are skipped. Every action goes through the
// battle's commands, the same the HUD's buttons use, so what the HUD refuses the simulator
// refuses. A bad argument, an unknown level, an action refused or one the run never reaches ends
// the run with one short message and status 2.
// Verbs: build TOWER CELL (96: a silver mine), upgrade CELL, branch CELL TOWER, sell CELL, start,
// speed on|off, collect CELL (a silver mine's coin), cast SPELL CELL (32 a rock, 31 a mine field
// on the road, 30 a death ray), ray FROM TO (a death ray dragged from one cell to another),
// restart (the pause menu's restart: the run ends, the shots in flight go without landing, and
// the level begins again, its waves waiting for a start; the frames go on counting).
// --year-class plays the game's device: its frame rate and the enemy routine's rate as start-up
// sets them (2015 by default, the game's own default). --upgrades gives the profile those
// upgrades (the branches among them open the towers' branches); --profile plays with a player's
// profile as the game saves it (a copy of profile0), which the game's own reader loads.
// --seeds plays the run once for each seed, one after the other in this process, one line each:
// the runs of a table pay the start of a process once (its libraries of sound and pictures take
// longer to load than a short battle to play). Each run has its own process-wide objects and
// scratch folder, so it is the battle that --seed gives.
// A player (--player) plays along with the script, drawing its choices from the seed. --waves N
// ends a run once the Nth wave has been fought off or the next one has started. Besides the result, the
// line carries the gate's lowest hit points over the run (gate_min, a fraction of its full hit
// points), the score, the frame cost in wall-clock and in the thread's CPU time, the asset tree
// played and whether it was whole, and for the long runs the memory in use after the first waves
// and at most afterwards, and whether the survival waves were always built two ahead. --config
// plays a config file in place of the one built in, to try a change of the content without a
// build. --play-on keeps a run going after the gate has fallen (the long survival runs that test
// the battle itself rather than the player); lost_at_wave tells when it fell.
#include <time.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "Player.h"
#include "ProcessObjects.h"
#include "ScreenMetrics.h"
#include "StartupBase.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/file/ReadFile.h"
#include "platform/log/Log.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/Resources.h"
#include "td/game/BattleCommands.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/Stats.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/UpgradeTemplate.h"
#include "td/profile/FileHandler.h"
#include "td/profile/ProfileHandler.h"

namespace {

constexpr int BAD_INPUT = 2;
constexpr const char* CHANNEL = "battlesim";
// The most a script or a config may hold: far above any real one, and a file that never ends
// (/dev/zero) costs no more.
constexpr std::size_t SCRIPT_LIMIT = platform::file::kMiB;
constexpr std::size_t CONFIG_LIMIT = 16 * platform::file::kMiB;
// A line quoted in a message is cut to this many characters.
constexpr std::size_t QUOTE = 60;

struct Action {
    std::uint64_t frame = 0;
    std::size_t line = 0;
    std::string text;
    std::vector<std::string> words;  // the verb and its arguments
};

template <class T>
std::optional<T> number(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

int fail(const std::string& message) {
    platform::log::error(CHANNEL, message);
    return BAD_INPUT;
}

// A piece of outside text as a message quotes it: cut short, without control characters.
std::string quote(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, QUOTE)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > QUOTE) out += "...";
    return "\"" + out + "\"";
}

// The whole of a file given on the command line, or what is wrong with it.
std::string readInput(const std::string& what, const std::string& path, std::size_t limit, std::string& out) {
    std::string why;
    if (!platform::file::readWhole(path, limit, out, why)) return "the " + what + " " + path + " " + why;
    if (out.empty()) return "the " + what + " " + path + " is empty";
    return {};
}

// Reads a script; an empty string, or what is wrong with it.
std::string readScript(const std::string& path, std::vector<Action>& actions) {
    std::string text;
    if (auto why = readInput("script", path, SCRIPT_LIMIT, text); !why.empty()) return why;
    std::istringstream in(text);
    std::string line;
    std::size_t n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> list;
        for (std::string w; words >> w;) list.push_back(w);
        if (list.empty() || list[0][0] == '#') continue;
        std::string where = path + ":" + std::to_string(n) + ": " + quote(line) + ": ";
        auto frame = number<std::uint64_t>(list[0]);
        if (!frame) return where + "the line does not start with a frame number";
        if (list.size() < 2) return where + "no action";
        Action action{*frame, n, line, std::vector<std::string>(list.begin() + 1, list.end())};
        const std::string& verb = action.words[0];
        std::size_t args = action.words.size() - 1;
        bool ok = (verb == "build" && args == 2) || (verb == "upgrade" && args == 1) ||
                  (verb == "branch" && args == 2) || (verb == "sell" && args == 1) ||
                  (verb == "switch" && args == 2) || (verb == "start" && args == 0) ||
                  (verb == "restart" && args == 0) || (verb == "cast" && args == 2) ||
                  (verb == "ray" && args == 2) || (verb == "collect" && args == 1) ||
                  (verb == "speed" && args == 1 && (action.words[1] == "on" || action.words[1] == "off"));
        if (!ok) return where + "unknown action or wrong arguments";
        for (std::size_t i = 1; i <= args; ++i) {
            if (verb == "speed") break;
            if (!number<std::uint32_t>(action.words[i]))
                return where + quote(action.words[i]) + " is not a number";
        }
        actions.push_back(std::move(action));
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const Action& a, const Action& b) { return a.frame < b.frame; });
    return {};
}

std::string perform(td::game::HeadlessBattle& battle, const Action& action) {
    const auto& w = action.words;
    auto arg = [&w](std::size_t i) { return *number<std::uint32_t>(w[i]); };
    if (w[0] == "build") return battle.build(arg(1), arg(2));
    if (w[0] == "upgrade") return battle.upgrade(arg(1));
    if (w[0] == "branch") return battle.branch(arg(1), arg(2));
    if (w[0] == "sell") return battle.sell(arg(1));
    if (w[0] == "switch") return battle.switchState(arg(1), arg(2));
    if (w[0] == "start") return battle.startWaves();
    if (w[0] == "restart") return battle.restart();
    if (w[0] == "speed") return td::game::BattleCommands::speed(w[1] == "on").reason;
    if (w[0] == "cast") return battle.cast(arg(1), arg(2));
    if (w[0] == "ray") return battle.castRay(arg(1), arg(2));
    if (w[0] == "collect") return battle.collect(arg(1));
    return "unknown action " + w[0];
}

// The layouts the level loads, by atlas name: what a whole asset tree has for it. The map's
// picture is left out: it is the battlefield's background and shapes nothing of the battle.
std::vector<std::string> layoutsOf(std::uint32_t locId, const td::parser::LevelTemplate& level) {
    auto files = td::Resources::getLevelAssets(StartupBase::os, false, locId, level);
    const auto common = td::Resources::getCommonAssets(StartupBase::os, false);
    files.insert(files.end(), common.begin(), common.end());
    std::vector<std::string> names;
    for (const auto& file : files) {
        std::filesystem::path path(file);
        if (path.extension() == ".xml") names.push_back(path.stem().string());
    }
    return names;
}

// The atlas layouts of the asset tree, without their pixels: the battle counts its animation
// frames on them. False, with a warning, when there is no tree.
bool loadLayouts(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "sd", ec)) {
        platform::log::warn(CHANNEL, "no asset tree at " + root.string() +
                                         ": the battle runs without pictures and differs from the game's");
        return false;
    }
    // Read once a process: the runs of --seeds find the same tree.
    static std::map<std::filesystem::path, std::vector<std::pair<std::string, platform::AtlasLayout>>> read;
    auto found = read.find(root);
    if (found == read.end()) found = read.emplace(root, platform::AtlasLayout::readFolder(root / "sd")).first;
    for (const auto& [name, layout] : found->second) {
        if (!td::Resources::assets->getTextureAtlas(name))
            td::Resources::assets->addTextureAtlas(name, platform::TextureAtlas::create(nullptr, layout));
    }
    return true;
}

// Whether the tree had every layout the level loads; false, with one warning naming what lacks,
// when not (the battle then differs from the game's).
bool isWhole(const std::filesystem::path& root, const std::vector<std::string>& wanted) {
    std::vector<std::string> missing;
    for (const auto& name : wanted)
        if (!td::Resources::assets->getTextureAtlas(name)) missing.push_back(name);
    if (missing.empty()) return true;
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < 4; ++i) list += (i ? ", " : "") + missing[i];
    if (missing.size() > 4) list += ", ...";
    platform::log::warn(CHANNEL, "the asset tree at " + root.string() + " lacks " +
                                     std::to_string(missing.size()) + " of the level's atlas layouts (" +
                                     list + "): the battle differs from the game's");
    return false;
}

// The gate's hit points as a fraction of its full hit points; 1 without a gate.
double gateRatio() {
    const auto& base = td::game::maps::Map::getInstance()->getTowers()->getBase();
    const auto gate = base ? base->getGate() : nullptr;
    if (!gate || gate->getMaxHp() <= 0) return 1;
    return gate->getHp() / gate->getMaxHp();
}

// The memory the process holds, in kilobytes; 0 where it cannot be read.
std::uint64_t residentKb() {
    std::ifstream in("/proc/self/statm");
    std::uint64_t pages = 0, resident = 0;
    if (!(in >> pages >> resident)) return 0;
    return resident * 4;
}

// The CPU time this thread has used, in microseconds.
double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Frame costs in whole microseconds, counted into fixed buckets: a percentile without keeping
// every frame of a long run.
class CostHistogram {
public:
    void add(double us) {
        auto bucket = static_cast<std::size_t>(std::max(0.0, us));
        ++counts_[std::min(bucket, counts_.size() - 1)];
        ++total_;
    }
    // The cost that p of the frames stay at or below (the last bucket holds everything longer).
    double percentile(double p) const {
        if (total_ == 0) return 0;
        auto rank = static_cast<std::uint64_t>(p * static_cast<double>(total_ - 1)) + 1;
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < counts_.size(); ++i) {
            seen += counts_[i];
            if (seen >= rank) return static_cast<double>(i);
        }
        return static_cast<double>(counts_.size() - 1);
    }

private:
    std::array<std::uint64_t, 100000> counts_{};
    std::uint64_t total_ = 0;
};

// The waves after which the memory is taken as settled.
constexpr std::uint32_t SETTLED_WAVES = 10;

// The scratch storage folder of the run's profile: gone when the run ends, however it ends.
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qv-battlesim-" + std::to_string(std::random_device{}()));
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

struct Run {
    td::game::HeadlessBattle::Options options;
    std::optional<std::uint32_t> location, level;
    std::string script;
    std::uint64_t maxFrames = 60ull * 60 * 30;
    std::filesystem::path assets = QV_ASSET_DIR;
    std::optional<battlesim::Player::Style> style;
    std::optional<std::uint32_t> waveLimit;
    std::string configFile;
    std::vector<std::uint32_t> upgrades;
    std::string profileFile;
    std::vector<std::uint64_t> seeds;  // --seeds: one run each
    bool seedGiven = false;
    int yearClass = 2015;
    bool yearGiven = false;
    std::optional<std::uint32_t> fps;
    bool playOn = false;
};

// The numbers of a comma-separated list given to an option, added to `out`; an empty string, or
// what is wrong.
template <class T>
std::string numbers(const std::string& option, const std::string& text, std::vector<T>& out) {
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        auto n = number<T>(item);
        if (!n) return option + " " + quote(text) + ": " + quote(item) + " is not a number";
        out.push_back(*n);
    }
    return {};
}

// Reads the command line into `run`; an empty string, or what is wrong.
std::string readOptions(int argc, char** argv, Run& run) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--survival") {
            run.options.survival = true;
            continue;
        }
        if (a == "--play-on") {
            run.playOn = true;
            continue;
        }
        static const char* const valued[] = {
            "--location", "--level", "--seed",   "--script",     "--max-frames", "--fps",     "--assets",
            "--player",   "--waves", "--config", "--year-class", "--upgrades",   "--profile", "--seeds"};
        if (std::find_if(std::begin(valued), std::end(valued), [&a](const char* v) { return a == v; }) ==
            std::end(valued))
            return "unknown argument " + quote(a);
        if (i + 1 >= argc) return a + " needs a value";
        std::string v = argv[++i];
        if (a == "--script") {
            run.script = v;
        } else if (a == "--assets") {
            run.assets = v;
        } else if (a == "--config") {
            run.configFile = v;
        } else if (a == "--profile") {
            run.profileFile = v;
        } else if (a == "--player") {
            battlesim::Player::Style s{};
            if (!battlesim::Player::parseStyle(v, s))
                return "--player must be careful or careless, not " + quote(v);
            run.style = s;
        } else if (a == "--upgrades") {
            if (auto why = numbers(a, v, run.upgrades); !why.empty()) return why;
        } else if (a == "--seeds") {
            if (auto why = numbers(a, v, run.seeds); !why.empty()) return why;
            if (run.seeds.empty()) return "--seeds " + quote(v) + " names no seed";
        } else if (a == "--seed") {
            auto n = number<std::uint64_t>(v);
            if (!n) return "--seed " + quote(v) + " is not a number";
            run.options.seed = *n;
            run.seedGiven = true;
        } else if (a == "--max-frames") {
            auto n = number<std::uint64_t>(v);
            if (!n) return "--max-frames " + quote(v) + " is not a number";
            run.maxFrames = *n;
        } else {
            auto n = number<std::uint32_t>(v);
            if (!n) return a + " " + quote(v) + " is not a number";
            if (a == "--waves") {
                if (*n == 0) return "--waves must be at least 1";
                run.waveLimit = *n;
            } else if (a == "--fps") {
                if (*n != 60 && *n != 30) return "--fps must be 60 or 30, not " + v;
                run.fps = *n;
            } else if (a == "--year-class") {
                if (*n < 1990 || *n > 2100) return "--year-class " + v + " is no year class (1990 to 2100)";
                run.yearClass = static_cast<int>(*n);
                run.yearGiven = true;
            } else if (a == "--location") {
                run.location = *n;
            } else {
                run.level = *n;
            }
        }
    }
    if (run.seedGiven && !run.seeds.empty()) return "--seed and --seeds cannot go together";
    if (!run.location) return "--location is missing";
    if (!run.level) return "--level is missing";
    run.options.locId = *run.location;
    run.options.levelId = *run.level;
    // --fps 30 alone plays an old device; with a year class the two must agree.
    if (run.fps && !run.yearGiven && *run.fps == 30) run.yearClass = 2012;
    ScreenMetrics device;
    device.fitYearClass(run.yearClass);
    if (run.fps && *run.fps != device.fps)
        return "--fps " + std::to_string(*run.fps) + " does not match year class " +
               std::to_string(run.yearClass) + ", which runs at " + std::to_string(device.fps) +
               " frames a second";
    run.options.fps = device.fps;
    run.options.device2014 = device.device2014;
    return {};
}

// Gives the run's profile the upgrades asked for; an empty string, or what is wrong.
std::string ownUpgrades(const std::vector<std::uint32_t>& upgrades) {
    if (upgrades.empty()) return {};
    auto& config = td::parser::ConfigParser::getInstance();
    for (std::uint32_t id : upgrades) {
        const auto& all = config.getAllUpgrades();
        if (std::none_of(all.begin(), all.end(), [id](const auto& u) { return u && u->getId() == id; }))
            return "--upgrades: the config has no upgrade " + std::to_string(id);
        td::profile::ProfileHandler::getInstance().setUpgrade(id);
    }
    config.refreshAll();
    return {};
}

// Puts a player's profile in the run's storage folder as the current slot's first copy, where
// the game's profile reader finds it; an empty string, or what is wrong with it. Called before
// anything reads the profile.
std::string placeProfile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return {};
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    td::profile::FileHandler::registerAliases();
    if (td::profile::FileHandler::decode(data)->isCorrupted())
        return "the profile " + path + " is damaged: it is no profile the game saves";
    if (!platform::Storage::instance().write(td::profile::FileHandler::fileName(0, 0), data))
        return "the profile " + path +
               " cannot be put in the run's storage folder: " + platform::Storage::instance().lastError();
    return {};
}

int play(const Run& run, const std::string& configText, const std::string& profileBytes,
         const std::vector<Action>& actions) {
    const auto& options = run.options;
    if (auto error = placeProfile(run.profileFile, profileBytes); !error.empty()) return fail(error);
    if (configText.empty()) {
        td::parser::ConfigParser::useEmbeddedDocument();
    } else {
        td::parser::ConfigParser::setDocument(std::string(configText));
    }
    td::profile::ProfileHandler::connectConfig();
    try {
        td::parser::ConfigParser::getInstance();
    } catch (const std::exception& e) {
        return fail("the config " + (run.configFile.empty() ? std::string("built in") : run.configFile) +
                    " is damaged: " + e.what());
    }
    if (auto error = ownUpgrades(run.upgrades); !error.empty()) return fail(error);

    const bool tree = loadLayouts(run.assets);
    td::game::HeadlessBattle battle;
    if (auto error = battle.setUp(options); !error.empty()) return fail(error);
    const bool assetsWhole = tree && isWhole(run.assets, layoutsOf(options.locId, *battle.getLevel()));
    // What the level's asset loading does once its pictures are in.
    td::game::mobs::MobUtils::initTexturePack(*battle.getLevel());
    std::optional<battlesim::Player> player;
    if (run.style) {
        player.emplace(*run.style, options.seed);
        player->begin(battle);
    }
    const auto& waves = td::game::wave::WaveManager::getInstance();
    double gateMin = gateRatio();
    std::uint64_t rssSettled = 0, rssPeak = 0, lastScore = 0;
    std::uint32_t lastWave = 0;
    bool aheadOk = true, scoreOk = true;
    std::uint32_t lostAt = 0;
    using Clock = std::chrono::steady_clock;
    double total = 0, worst = 0, cpuTotal = 0;
    const double budget = 1e6 / options.fps;
    std::uint64_t overBudget = 0;
    CostHistogram cpuCosts;
    std::size_t next = 0;
    std::uint64_t frame = 0;
    for (; frame <= run.maxFrames; ++frame) {
        for (; next < actions.size() && actions[next].frame == frame; ++next) {
            if (auto error = perform(battle, actions[next]); !error.empty())
                return fail(run.script + ":" + std::to_string(actions[next].line) + ": " +
                            quote(actions[next].text) + ": " + error);
            // A restart begins the level again for the player too: it plays the new run afresh.
            if (player && actions[next].words[0] == "restart") {
                player.emplace(*run.style, options.seed);
                player->begin(battle);
            }
        }
        if (player) player->act(battle);
        if (battle.isLost() && lostAt == 0) lostAt = std::max<std::uint32_t>(1, waves.getWaveNumber());
        if (battle.isWon() || (battle.isLost() && !run.playOn) || frame == run.maxFrames) break;
        // The last wave asked for has been fought off, or the one after it has come: the run has
        // shown what it was for.
        if (run.waveLimit && (waves.getWaveNumber() > *run.waveLimit ||
                              (waves.getWaveNumber() == *run.waveLimit && waves.getMobOnMap() == 0)))
            break;
        auto begin = Clock::now();
        double cpuBegin = threadCpuUs();
        battle.step();
        double cpu = threadCpuUs() - cpuBegin;
        double us = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
        total += us;
        worst = std::max(worst, us);
        cpuTotal += cpu;
        cpuCosts.add(cpu);
        if (cpu > budget) ++overBudget;
        gateMin = std::min(gateMin, gateRatio());
        if (waves.getWaveNumber() != lastWave) {
            lastWave = waves.getWaveNumber();
            // A survival run keeps the next two waves built from its first start on.
            if (options.survival && waves.getRemainingWaves() != 2) aheadOk = false;
            std::uint64_t score = td::game::Stats::getInstance().getScore();
            if (score < lastScore) scoreOk = false;
            lastScore = score;
            std::uint64_t rss = residentKb();
            if (lastWave == SETTLED_WAVES) rssSettled = rss;
            if (lastWave >= SETTLED_WAVES) rssPeak = std::max(rssPeak, rss);
        }
    }
    if (next < actions.size())
        return fail(run.script + ":" + std::to_string(actions[next].line) + ": " + quote(actions[next].text) +
                    ": the run ended at frame " + std::to_string(battle.getFrames()) + ", before frame " +
                    std::to_string(actions[next].frame));
    if (player && player->getRefused() > 0)
        platform::log::info(CHANNEL, "the battle refused " + std::to_string(player->getRefused()) +
                                         " of the player's actions, the last: " + player->getLastRefusal());
    const char* result = battle.isWon() ? "won" : battle.isLost() ? "lost" : "running";
    std::uint64_t frames = battle.getFrames();
    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(battle.checksum()));
    // The asset tree's path as a JSON string: its quotes and backslashes escaped, control
    // characters left out.
    std::string treePath;
    for (char c : run.assets.string()) {
        if (c == '"' || c == '\\') treePath += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) treePath += c;
    }
    const double perFrame = frames ? 1.0 / static_cast<double>(frames) : 0.0;
    std::printf(
        "{\"result\":\"%s\",\"stars\":%u,\"waves\":%u,\"frames\":%llu,\"kills\":%llu,"
        "\"silver\":%u,\"gold\":%u,\"checksum\":\"%s\",\"year_class\":%d,\"fps\":%u,\"frame_us_mean\":%.2f,"
        "\"frame_us_max\":%.2f,\"frame_cpu_us_mean\":%.2f,\"frame_cpu_us_p99\":%.0f,\"frames_over_budget\":%"
        "llu,"
        "\"gate_min\":%.4f,\"score\":%llu,\"score_ok\":%s,"
        "\"waves_ahead_ok\":%s,\"rss_kb_settled\":%llu,\"rss_kb_peak\":%llu,\"towers\":%u,"
        "\"upgrades\":%u,\"casts\":%u,\"loot\":%u,\"lost_at_wave\":%u,\"assets\":\"%s\",\"assets_whole\":%s}"
        "\n",
        result, battle.getStars(), battle.getWaves(), static_cast<unsigned long long>(frames),
        static_cast<unsigned long long>(battle.getKills()), battle.getSilver(), battle.getGold(), checksum,
        run.yearClass, options.fps, total * perFrame, worst, cpuTotal * perFrame, cpuCosts.percentile(0.99),
        static_cast<unsigned long long>(overBudget), gateMin,
        static_cast<unsigned long long>(td::game::Stats::getInstance().getScore()),
        scoreOk ? "true" : "false", aheadOk ? "true" : "false", static_cast<unsigned long long>(rssSettled),
        static_cast<unsigned long long>(rssPeak), player ? player->getBuilt() : 0u,
        player ? player->getUpgrades() : 0u, player ? player->getCasts() : 0u,
        player ? player->getLoot() : 0u, lostAt, treePath.c_str(), assetsWhole ? "true" : "false");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    if (auto error = readOptions(argc, argv, run); !error.empty()) return fail(error);
    std::string configText;
    if (!run.configFile.empty()) {
        if (auto why = readInput("config", run.configFile, CONFIG_LIMIT, configText); !why.empty())
            return fail(why);
    }
    std::string profileBytes;
    if (!run.profileFile.empty()) {
        if (auto why =
                readInput("profile", run.profileFile, td::profile::FileHandler::MAX_FILE_BYTES, profileBytes);
            !why.empty())
            return fail(why);
    }
    std::vector<Action> actions;
    if (!run.script.empty()) {
        if (auto error = readScript(run.script, actions); !error.empty()) return fail(error);
    }

    if (run.seeds.empty()) run.seeds.push_back(run.options.seed);
    for (std::uint64_t seed : run.seeds) {
        run.options.seed = seed;
        ScratchFolder folder;
        int status = 0;
        try {
            platform::Storage::configure(folder.path);
            auto fakes = platform::Services::installFakes();
            // The game's events go nowhere: the recording stand-in would keep every one of a long
            // run in memory, which the game's own service does not.
            platform::Services::setAnalytics(std::make_shared<platform::DesktopAnalyticsService>());
            ProcessObjects objects;
            status = play(run, configText, profileBytes, actions);
        } catch (const std::exception& e) {
            status = fail(std::string("the run stopped: ") + e.what());
        }
        platform::Services::reset();
        platform::Storage::reset();
        std::fflush(stdout);
        if (status != 0) return status;
    }
    return 0;
}
