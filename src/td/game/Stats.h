#pragma once

#include <cstdint>
#include <memory>

namespace td::game {

// The figures of one battle: its length, waves started, mobs killed, towers built, silver
// earned and the score. Counts are 64-bit: a long survival run cannot wrap them.
class Stats {
public:
    static Stats& getInstance();
    static void resetInstance();
    static bool hasInstance() { return instance_ != nullptr; }

    // Every count and the score become 0; the time is the start second.
    void start();
    // The time becomes the battle's length in seconds; the score is divided by 130.
    void stop();
    // One more mob killed for good; the score grows by its max hit points times the waves
    // started so far.
    void countMob(std::uint64_t hp);
    void countTower() { ++towers_; }
    void countWave() { ++waves_; }
    void countSilver(std::uint64_t silver) { silver_ += silver; }

    std::int64_t getTime() const { return time_; }
    std::uint64_t getWaves() const { return waves_; }
    std::uint64_t getMobs() const { return mobs_; }
    std::uint64_t getTowers() const { return towers_; }
    std::uint64_t getSilver() const { return silver_; }
    std::uint64_t getScore() const { return score_; }

private:
    // The application's run time in whole seconds, halves up.
    static std::int64_t seconds();

    std::int64_t time_ = 0;
    std::uint64_t waves_ = 0;
    std::uint64_t mobs_ = 0;
    std::uint64_t towers_ = 0;
    std::uint64_t silver_ = 0;
    std::uint64_t score_ = 0;

    static std::unique_ptr<Stats> instance_;
};

}  // namespace td::game
