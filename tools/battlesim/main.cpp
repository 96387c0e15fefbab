// Plays one level of the shipped config headless and prints the run as one JSON line.
//   qv_battlesim --location L --level N [--survival] [--seed S] [--script FILE]
//                [--max-frames N] [--fps 60|30] [--assets DIR] [--player careful|careless]
//                [--waves N] [--config FILE] [--play-on]
// A script holds one action a line, "FRAME VERB ARGS"; an action at frame F runs once F frames
// have passed. Blank lines and lines starting with '#' are skipped. A bad argument, an unknown
// level or an action that cannot be carried out ends the run with a message and status 2.
// Verbs: build TOWER CELL (96: a silver mine), upgrade CELL, branch CELL TOWER, sell CELL, start,
// speed on|off, collect CELL (a silver mine's coin), cast SPELL CELL (32 a rock, 31 a mine field
// on the road, 30 a death ray), ray FROM TO (a death ray dragged from one cell to another).
// A player (--player) plays along with the script, drawing its choices from the seed. --waves N
// ends a run once the Nth wave has been fought off or the next one has started. Besides the result, the
// line carries the gate's lowest hit points over the run (gate_min, a fraction of its full hit
// points), the score, and for the long runs the memory in use after the first waves and at most
// afterwards, and whether the survival waves were always built two ahead. --config plays a config
// file in place of the one built in, to try a change of the content without a build. --play-on
// keeps a run going after the gate has fallen (the long survival runs that test the battle itself
// rather than the player); lost_at_wave tells when it fell.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Player.h"
#include "ProcessObjects.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/log/Log.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/Resources.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/Stats.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

namespace {

constexpr int BAD_INPUT = 2;
constexpr const char* CHANNEL = "battlesim";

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

// Reads a script; an empty string, or what is wrong with it.
std::string readScript(const std::string& path, std::vector<Action>& actions) {
    std::ifstream in(path);
    if (!in) return "cannot read the script " + path;
    std::string line;
    std::size_t n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> list;
        for (std::string w; words >> w;) list.push_back(w);
        if (list.empty() || list[0][0] == '#') continue;
        std::string where = path + ":" + std::to_string(n) + ": \"" + line + "\": ";
        auto frame = number<std::uint64_t>(list[0]);
        if (!frame) return where + "the line does not start with a frame number";
        if (list.size() < 2) return where + "no action";
        Action action{*frame, n, line, std::vector<std::string>(list.begin() + 1, list.end())};
        const std::string& verb = action.words[0];
        std::size_t args = action.words.size() - 1;
        bool ok = (verb == "build" && args == 2) || (verb == "upgrade" && args == 1) ||
                  (verb == "branch" && args == 2) || (verb == "sell" && args == 1) ||
                  (verb == "switch" && args == 2) || (verb == "start" && args == 0) ||
                  (verb == "cast" && args == 2) || (verb == "ray" && args == 2) ||
                  (verb == "collect" && args == 1) ||
                  (verb == "speed" && args == 1 && (action.words[1] == "on" || action.words[1] == "off"));
        if (!ok) return where + "unknown action or wrong arguments";
        for (std::size_t i = 1; i <= args; ++i) {
            if (verb == "speed") break;
            if (!number<std::uint32_t>(action.words[i]))
                return where + "\"" + action.words[i] + "\" is not a number";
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
    if (w[0] == "speed") {
        battle.setSpeed(w[1] == "on");
        return {};
    }
    if (w[0] == "cast") return battle.cast(arg(1), arg(2));
    if (w[0] == "ray") return battle.castRay(arg(1), arg(2));
    if (w[0] == "collect") return battle.collect(arg(1));
    return "unknown action " + w[0];
}

// The atlas layouts of the asset tree, without their pixels: the battle counts its animation
// frames on them.
void loadLayouts(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "sd", ec)) {
        platform::log::warn(CHANNEL,
                            "no asset tree at " + root.string() + ": the battle runs without pictures");
        return;
    }
    for (const auto& [name, layout] : platform::AtlasLayout::readFolder(root / "sd")) {
        if (!td::Resources::assets->getTextureAtlas(name))
            td::Resources::assets->addTextureAtlas(name, platform::TextureAtlas::create(nullptr, layout));
    }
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

// The waves after which the memory is taken as settled.
constexpr std::uint32_t SETTLED_WAVES = 10;

}  // namespace

int main(int argc, char** argv) {
    td::game::HeadlessBattle::Options options;
    std::optional<std::uint32_t> location, level;
    std::string script;
    std::uint64_t maxFrames = 60ull * 60 * 30;
    std::filesystem::path assets = QV_ASSET_DIR;
    std::optional<battlesim::Player::Style> style;
    std::optional<std::uint32_t> waveLimit;
    std::string configFile;
    bool playOn = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (a == "--survival") {
            options.survival = true;
            continue;
        }
        if (a == "--play-on") {
            playOn = true;
            continue;
        }
        if (a != "--location" && a != "--level" && a != "--seed" && a != "--script" && a != "--max-frames" &&
            a != "--fps" && a != "--assets" && a != "--player" && a != "--waves" && a != "--config")
            return fail("unknown argument \"" + a + "\"");
        auto v = value();
        if (!v) return fail(a + " needs a value");
        if (a == "--script") {
            script = *v;
        } else if (a == "--assets") {
            assets = *v;
        } else if (a == "--config") {
            configFile = *v;
        } else if (a == "--player") {
            battlesim::Player::Style s{};
            if (!battlesim::Player::parseStyle(*v, s))
                return fail("--player must be careful or careless, not \"" + *v + "\"");
            style = s;
        } else if (a == "--seed") {
            auto n = number<std::uint64_t>(*v);
            if (!n) return fail("--seed \"" + *v + "\" is not a number");
            options.seed = *n;
        } else if (a == "--max-frames") {
            auto n = number<std::uint64_t>(*v);
            if (!n) return fail("--max-frames \"" + *v + "\" is not a number");
            maxFrames = *n;
        } else {
            auto n = number<std::uint32_t>(*v);
            if (!n) return fail(a + " \"" + *v + "\" is not a number");
            if (a == "--waves") {
                if (*n == 0) return fail("--waves must be at least 1");
                waveLimit = *n;
            } else if (a == "--fps") {
                if (*n != 60 && *n != 30) return fail("--fps must be 60 or 30, not " + *v);
                options.fps = *n;
            } else if (a == "--location") {
                location = *n;
            } else {
                level = *n;
            }
        }
    }
    if (!location) return fail("--location is missing");
    if (!level) return fail("--level is missing");
    options.locId = *location;
    options.levelId = *level;
    std::string configText;
    if (!configFile.empty()) {
        std::ifstream in(configFile, std::ios::binary);
        if (!in) return fail("cannot read the config " + configFile);
        std::ostringstream text;
        text << in.rdbuf();
        configText = text.str();
    }
    std::vector<Action> actions;
    if (!script.empty()) {
        if (auto error = readScript(script, actions); !error.empty()) return fail(error);
    }

    auto folder =
        std::filesystem::temp_directory_path() / ("qv-battlesim-" + std::to_string(std::random_device{}()));
    int status = 0;
    {
        platform::Storage::configure(folder);
        auto fakes = platform::Services::installFakes();
        // The game's events go nowhere: the recording stand-in would keep every one of a long
        // run in memory, which the game's own service does not.
        platform::Services::setAnalytics(std::make_shared<platform::DesktopAnalyticsService>());
        ProcessObjects objects;
        if (configText.empty()) {
            td::parser::ConfigParser::useEmbeddedDocument();
        } else {
            td::parser::ConfigParser::setDocument(std::move(configText));
        }
        td::profile::ProfileHandler::connectConfig();
        td::parser::ConfigParser::getInstance();
        loadLayouts(assets);

        td::game::HeadlessBattle battle;
        if (auto error = battle.setUp(options); !error.empty()) {
            status = fail(error);
        } else {
            // What the level's asset loading does once its pictures are in.
            td::game::mobs::MobUtils::initTexturePack(*battle.getLevel());
            std::optional<battlesim::Player> player;
            if (style) {
                player.emplace(*style, options.seed);
                player->begin(battle);
            }
            const auto& waves = td::game::wave::WaveManager::getInstance();
            double gateMin = gateRatio();
            std::uint64_t rssSettled = 0, rssPeak = 0, lastScore = 0;
            std::uint32_t lastWave = 0;
            bool aheadOk = true, scoreOk = true;
            std::uint32_t lostAt = 0;
            using Clock = std::chrono::steady_clock;
            double total = 0, worst = 0;
            std::size_t next = 0;
            std::uint64_t frame = 0;
            for (; frame <= maxFrames; ++frame) {
                for (; next < actions.size() && actions[next].frame == frame; ++next) {
                    if (auto error = perform(battle, actions[next]); !error.empty()) {
                        status = fail(script + ":" + std::to_string(actions[next].line) + ": \"" +
                                      actions[next].text + "\": " + error);
                        break;
                    }
                }
                if (status == 0 && player) player->act(battle);
                if (battle.isLost() && lostAt == 0)
                    lostAt = std::max<std::uint32_t>(1, waves.getWaveNumber());
                if (status != 0 || battle.isWon() || (battle.isLost() && !playOn) || frame == maxFrames)
                    break;
                // The last wave asked for has been fought off, or the one after it has come: the run has
                // shown what it was for.
                if (waveLimit && (waves.getWaveNumber() > *waveLimit ||
                                  (waves.getWaveNumber() == *waveLimit && waves.getMobOnMap() == 0)))
                    break;
                auto begin = Clock::now();
                battle.step();
                double us = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
                total += us;
                worst = std::max(worst, us);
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
            if (status == 0 && player && player->getRefused() > 0)
                platform::log::info(CHANNEL,
                                    "the battle refused " + std::to_string(player->getRefused()) +
                                        " of the player's actions, the last: " + player->getLastRefusal());
            if (status == 0) {
                const char* result = battle.isWon() ? "won" : battle.isLost() ? "lost" : "running";
                std::uint64_t frames = battle.getFrames();
                char checksum[17];
                std::snprintf(checksum, sizeof checksum, "%016llx",
                              static_cast<unsigned long long>(battle.checksum()));
                std::printf(
                    "{\"result\":\"%s\",\"stars\":%u,\"waves\":%u,\"frames\":%llu,\"kills\":%llu,"
                    "\"silver\":%u,\"gold\":%u,\"checksum\":\"%s\",\"frame_us_mean\":%.2f,"
                    "\"frame_us_max\":%.2f,\"gate_min\":%.4f,\"score\":%llu,\"score_ok\":%s,"
                    "\"waves_ahead_ok\":%s,\"rss_kb_settled\":%llu,\"rss_kb_peak\":%llu,\"towers\":%u,"
                    "\"upgrades\":%u,\"casts\":%u,\"loot\":%u,\"lost_at_wave\":%u}\n",
                    result, battle.getStars(), battle.getWaves(), static_cast<unsigned long long>(frames),
                    static_cast<unsigned long long>(battle.getKills()), battle.getSilver(), battle.getGold(),
                    checksum, frames ? total / static_cast<double>(frames) : 0.0, worst, gateMin,
                    static_cast<unsigned long long>(td::game::Stats::getInstance().getScore()),
                    scoreOk ? "true" : "false", aheadOk ? "true" : "false",
                    static_cast<unsigned long long>(rssSettled), static_cast<unsigned long long>(rssPeak),
                    player ? player->getBuilt() : 0u, player ? player->getUpgrades() : 0u,
                    player ? player->getCasts() : 0u, player ? player->getLoot() : 0u, lostAt);
            }
        }
    }
    platform::Services::reset();
    platform::Storage::reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
