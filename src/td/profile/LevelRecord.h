/*
 * Keeps one level's result, identified by the pair of loc and level. That pair is set at
 * construction and has no setters; only readExternal replaces it, along with the rest.
 */
#pragma once

#include <cstdint>

#include "platform/storage/Amf3Externalizable.h"

namespace td::profile {

// The result of one level in a profile: stars, best survival score, passed flag.
class LevelRecord : public platform::Amf3Externalizable {
public:
    static constexpr const char* ALIAS = "LevelRecordAlias";

    // With both defaults a blank record can be made first and then filled by readExternal.
    explicit LevelRecord(uint32_t loc = 0, uint32_t level = 0) : loc_(loc), level_(level) {}

    uint32_t getLoc() const { return loc_; }
    uint32_t getLevel() const { return level_; }
    uint32_t getStars() const { return stars_; }
    uint32_t getScore() const { return score_; }
    bool isPassed() const { return passed_; }
    void setPassed(bool passed) { passed_ = passed; }
    void setStars(uint32_t stars) { stars_ = stars; }
    // Stores a lower score too; keeping the best one is up to the caller.
    void setScore(uint32_t score) { score_ = score; }

    void writeExternal(platform::Amf3Writer& output) const override;
    void readExternal(platform::Amf3Reader& input) override;

private:
    uint32_t loc_;
    uint32_t level_;
    uint32_t stars_ = 0;
    uint32_t score_ = 0;
    bool passed_ = false;
};

}  // namespace td::profile
