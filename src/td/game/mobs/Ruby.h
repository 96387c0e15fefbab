#pragma once

#include <cstdint>

#include "td/game/mobs/Loot.h"

namespace td::game::mobs {

// The ruby: touched, its rubies go to the player's wallet at once.
class Ruby : public Loot {
public:
    // From the point where it falls to the ruby's point (the dropping mob applies it).
    static constexpr std::int32_t X_OFFSET = -28, Y_OFFSET = -43;

    Ruby();
    void initRuby(std::uint32_t rubies) { start(rubies); }

    static const Frames& frames() { return frames_; }
    static void clearFrames() { frames_ = {}; }

protected:
    void collect() override;

private:
    static inline Frames frames_;
};

}  // namespace td::game::mobs
