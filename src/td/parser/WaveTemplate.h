#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace td::parser {

// One scripted wave: counted (count[i] mobs of kind ids[i]) or, without counts, sized by a
// hit-point budget drawn from its kinds.
class WaveTemplate {
public:
    // The most mobs one wave may bring: the wave holds a slot for each before the first is let go.
    static constexpr uint32_t MAX_MOBS = 10000;

    WaveTemplate(uint32_t hp, std::optional<std::vector<uint32_t>> count, std::vector<uint32_t> ids,
                 uint32_t time)
        : ids_(std::move(ids)), count_(std::move(count)), hp_(hp), time_(time) {}

    void setExtraTime(uint32_t time) { extraTime_ = time; }
    void setNumber(uint32_t number) { number_ = number; }
    void setPath(int32_t path) { path_ = path; }

    const std::vector<uint32_t>& getIds() const { return ids_; }
    const std::optional<std::vector<uint32_t>>& getCount() const { return count_; }
    uint32_t getHp() const { return hp_; }
    uint32_t getTime() const { return time_; }
    uint32_t getExtraTime() const { return extraTime_; }
    uint32_t getNumber() const { return number_; }
    // Position of the map path the wave walks; -1: a copy walks every path.
    int32_t getPath() const { return path_; }
    // A budget wave (no counts).
    bool isFormat1() const { return !count_.has_value(); }

private:
    std::vector<uint32_t> ids_;
    std::optional<std::vector<uint32_t>> count_;
    uint32_t hp_;
    uint32_t time_;
    uint32_t extraTime_ = 0;
    uint32_t number_ = 1;
    int32_t path_ = -1;
};

}  // namespace td::parser
