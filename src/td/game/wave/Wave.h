#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/maps/Path.h"

namespace td::parser {
class WaveTemplate;
class GroupTemplate;
}  // namespace td::parser

namespace td::game::wave {

// One wave on one route: its mob kinds in release order, released one release at a time on
// the game clock.
class Wave {
public:
    static constexpr double WAVE_FPS = 10;
    static constexpr double REFRESH_TIME = 100;

    Wave(std::shared_ptr<const parser::WaveTemplate> waveTemplate, std::shared_ptr<const maps::Path> path,
         double hpMod = 1, double silverMod = 1);
    virtual ~Wave();
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    void start();
    // One tick of the wave's release countdown.
    void tick();
    void stop();
    void destroy();

    std::uint32_t getMobNumber() const { return mobNumber_; }
    std::uint64_t getRealMobNumber() const { return realMobNumber_; }
    const std::vector<std::uint32_t>& getIds() const { return ids_; }
    virtual std::uint32_t getExtraTime() const;
    // The time to the next wave start once this one has started.
    virtual std::uint32_t getTime() const;
    double getCounter() const { return counter_; }
    bool isRunning() const { return registered_; }

    // Index round(r x (n - 1)), halves up: the first and last entries are half as likely.
    static std::size_t roundedPick(double r, std::size_t n);

protected:
    // A wave that builds its list itself.
    Wave(std::shared_ptr<const maps::Path> path, double hpMod, double silverMod);
    void build();
    void append(std::uint32_t id);

    std::shared_ptr<const parser::WaveTemplate> template_;
    std::shared_ptr<const maps::Path> path_;
    double hpMod_ = 1, silverMod_ = 1;
    std::vector<std::uint32_t> ids_;
    std::size_t index_ = 0;
    std::uint32_t mobNumber_ = 0;
    std::uint64_t realMobNumber_ = 0;
    double counter_ = 0;

private:
    void buildBudget();
    void buildCounted();

    bool registered_ = false;
};

// A generated wave of the endless mode: one mob of each kind of a group, then more drawn from
// a power budget, in a shuffled order.
class SurvivalWave : public Wave {
public:
    SurvivalWave(std::shared_ptr<const parser::GroupTemplate> group, std::int64_t power,
                 std::shared_ptr<const maps::Path> path, double hpMod = 1, double goldMod = 1);

    std::uint32_t getExtraTime() const override { return extraTime_; }
    std::uint32_t getTime() const override { return time_; }
    std::int64_t getPower() const { return power_; }

private:
    void buildSurvival();
    void add(std::uint32_t id);

    std::shared_ptr<const parser::GroupTemplate> group_;
    std::int64_t power_;
    std::uint32_t time_ = 0;
    std::uint32_t extraTime_ = 0;
};

}  // namespace td::game::wave
