#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "td/game/wave/Wave.h"

namespace td::parser {
class LevelTemplate;
class ModeTemplate;
class SurvivalTemplate;
}  // namespace td::parser

namespace td::game::wave {

// Builds the waves of a level, counts down between wave starts on the game clock, starts each
// wave on every route it runs on and counts the mobs the started waves bring until they have
// left the field.
class WaveManager {
public:
    static constexpr double REFRESH_TIME = 100;
    static constexpr double TICK_FPS = 10;
    static constexpr std::string_view NEW_WAVE = "newWaveEvent";
    // An endless run lets go of the pooled mobs no wave start of this many has handed out.
    static constexpr std::uint32_t IDLE_MOB_WAVES = 3;

    static WaveManager& getInstance();
    static void resetInstance();
    // Whether the wave manager exists, without making it (teardown).
    static bool hasInstance() { return instance_ != nullptr; }

    // Builds the waves on the mob layer's routes (the battlefield is set up first).
    void init(const parser::LevelTemplate& level);
    void start();
    void startNextWave() { counter_ = 0; }
    bool isStarted() const { return started_; }
    // A mob has left the field for good.
    void decreaseCounter();
    std::uint64_t getAllMobNumber() const;
    std::uint32_t getWaveNumber() const { return currentWaveNumber_; }
    std::uint32_t getRemainingWaves() const { return remWaves_; }
    std::vector<std::uint32_t> getNextIds() const;
    std::int64_t getMobOnMap() const { return mobOnMap_; }
    double getCounter() const { return counter_; }
    std::size_t getRouteCount() const { return waves_.size(); }
    // Wave number n on a route: none where it does not run on that route, and none once an
    // endless run has let it go.
    std::shared_ptr<Wave> getWave(std::size_t route, std::uint32_t n) const;
    // The number of the first wave still held, and how many are held from it on a route: an
    // endless run lets go of the waves it is done with, slots and all.
    std::uint32_t getFirstKept() const { return first_; }
    std::size_t getKeptCount(std::size_t route) const {
        return route < waves_.size() ? waves_[route].size() : 0;
    }
    // The battlefield's music switch; true when the field has been cleared.
    void setMusicListener(std::function<void(bool)> listener) { music_ = std::move(listener); }

    void tick();
    void stop();
    void destroy();

private:
    void buildSurvival(std::uint32_t n);
    std::uint32_t timeOf(std::uint32_t n) const;
    std::uint32_t extraTimeOf(std::uint32_t n) const;
    void unregister();
    // An endless run lets go of the waves two behind the one just started once they have sent
    // their last mob, and of the slots before the first it still holds.
    void dropSentWaves();

    std::shared_ptr<parser::ModeTemplate> mode_;
    const parser::SurvivalTemplate* survival_ = nullptr;
    // By route, from wave number first_ on; an empty slot where a wave does not run on a route.
    std::vector<std::vector<std::shared_ptr<Wave>>> waves_;
    std::uint32_t first_ = 0;
    std::uint32_t currentWaveNumber_ = 0;
    std::uint32_t remWaves_ = 0;
    double counter_ = 0;
    std::int64_t mobOnMap_ = 0;
    bool started_ = false;
    bool registered_ = false;
    std::function<void(bool)> music_;

    static std::unique_ptr<WaveManager> instance_;
};

}  // namespace td::game::wave
