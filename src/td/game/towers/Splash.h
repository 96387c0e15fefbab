#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/PoolableObject.h"

namespace td::game::towers {

// The pooled impact clip of a shot.
class Splash : public PoolableObject {
public:
    static constexpr std::uint32_t SPLASH_FPS = 20;

    // Readies the clip for a use; the pool calls it at every hand-out. Kinds extend it.
    virtual void prepare(std::uint32_t level);
    // Builds the clip, centred on the splash's origin; kinds call it once, when made.
    void addSimpleSplash(BattleClip::Frames anim);
    const std::shared_ptr<BattleClip>& getSplash() const { return splash_; }
    // Plays the clip and calls `func` when it ends; kinds may replace it.
    virtual void start(std::function<void()> func);

    void release() override;
    void destroy() override;

protected:
    std::shared_ptr<BattleClip> splash_;
};

}  // namespace td::game::towers
