#pragma once

#include <cstdint>
#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
}

namespace td::game::towers::base {

// One of the base's two crystals: a tower that opens at its first shot after a rest, fires while
// shots keep coming and closes again.
class Crystal : public Tower {
public:
    static constexpr std::uint32_t FIRE = 0, CLOSE = 1, OPENING = 2, CLOSING = 3;

    Crystal(bool leftGate, bool right);

    void animate() override;
    std::shared_ptr<Shot> createShot(double damage, const std::shared_ptr<IBreakable>& target) override;
    void init() override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    void destroy() override;

    std::uint32_t getAnimState() const { return animState_; }

protected:
    void setUp() override;

private:
    const BattleClip::Frames& sequence() const;

    BattleClip::Frames openingAnimation_, fireAnimation_, closingAnimation_;
    std::shared_ptr<platform::Image> image_;
    std::int32_t fireCounter_ = 0;
    std::uint32_t counter_ = 0;
    bool leftGate_;
    bool right_;
    std::uint32_t animState_ = CLOSE;
};

}  // namespace td::game::towers::base
