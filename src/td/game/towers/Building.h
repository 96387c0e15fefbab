#pragma once

#include <memory>
#include <string_view>

#include "td/game/BattleClip.h"
#include "td/game/PoolableObject.h"

namespace td::sound {
class SoundRepr;
}

namespace td::game::towers {

// The short cloud that plays, with its sound, on a tower being built, upgraded, switched or
// sold. A sell clip dispatches SELL on itself when it ends; either kind then releases itself.
class Building : public PoolableObject {
public:
    static constexpr std::string_view SELL = "sell";
    static constexpr std::uint32_t FPS = 20;

    explicit Building(bool build = true);

    void start(bool upgrade = false);
    void release() override;
    void destroy() override;

    bool isBuild() const { return build_; }
    const std::shared_ptr<BattleClip>& getClip() const { return clip_; }

private:
    void end();

    bool build_;
    std::shared_ptr<BattleClip> clip_;
    std::shared_ptr<sound::SoundRepr> sound_;
};

}  // namespace td::game::towers
