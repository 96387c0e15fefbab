#pragma once

#include <cstdint>

#include "td/game/mobs/Loot.h"

namespace td::game::mobs {

// The gold coin: touched, its value goes to the battle's gold.
class Gold : public Loot {
public:
    // From the point where it falls to the coin's point (the dropping mob applies it).
    static constexpr std::int32_t X_OFFSET = -76, Y_OFFSET = -90;
    // The drop step from which the coin lies among the ground objects (its seventh).
    static constexpr std::uint32_t GROUND_STEP = 6;

    Gold();
    void initGold(std::uint32_t gold) { start(gold); }
    std::uint32_t getGold() const { return value_; }

    static const Frames& frames() { return frames_; }
    static void clearFrames() { frames_ = {}; }

protected:
    void collect() override;

private:
    static inline Frames frames_;
};

}  // namespace td::game::mobs
