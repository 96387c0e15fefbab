#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/BattleClip.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
}

namespace td::game::towers::freeze {

// The freezing tower, three levels: each volley sends a slowing shot to each of several targets.
// Its shutter stays closed while it rests, opens with a sound when it starts firing, stays open
// while shots keep coming and closes with a sound when they stop. The shots never wait for it.
class Freeze : public Tower {
public:
    static constexpr std::uint32_t OPEN = 0, CLOSE = 1, OPENING = 2, CLOSING = 3;
    static constexpr std::int32_t X0 = -55, Y0 = -64;
    // The resting tower plays its close pictures once every this many steps.
    static constexpr std::uint32_t REST_CYCLE = 26;

    Freeze();

    void destroy() override;
    void idle() override;
    void animate() override;
    std::shared_ptr<Shot> createShot(double damage, const std::shared_ptr<IBreakable>& target) override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    void prepareAuraOffsets(std::uint32_t level) override;

    std::uint32_t getAnimState() const { return animState_; }
    std::uint32_t getCounter() const { return counter_; }
    std::uint32_t getBaseCounter() const { return baseCounter_; }
    std::int32_t getOpenCounter() const { return openCounter_; }
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }
    // The pictures of a state at a level.
    static const BattleClip::Frames& pictures(std::uint32_t level, std::uint32_t state);
    void addState(StateHash& hash) const override;

protected:
    void setUp() override;

private:
    struct Level {
        BattleClip::Frames open, close, opening, closing;
    };
    static std::vector<Level>& levels();
    void show(const BattleClip::Frames& frames, std::size_t index);

    std::shared_ptr<platform::Image> image_;
    std::uint32_t animState_ = CLOSE;
    std::uint32_t counter_ = 0;
    std::uint32_t baseCounter_ = 0;
    std::int32_t openCounter_ = 0;
};

}  // namespace td::game::towers::freeze
