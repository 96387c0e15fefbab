#pragma once

#include <cstdint>
#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
}

namespace td::game::towers::gun {

// The rocket tower, the gun's second branch: a launcher in two halves with the loaded rocket
// between them. After each firing it plays its fire pictures once, then its loading clip.
class Gun3 : public Tower {
public:
    static constexpr std::uint32_t IDLE = 0, FIRE = 1;

    Gun3();

    void destroy() override;
    void idle() override;
    void animate() override;
    std::shared_ptr<Shot> createShot(double damage, const std::shared_ptr<IBreakable>& target) override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    void prepareAuraOffsets(std::uint32_t level) override;

    std::uint32_t getAnimState() const { return animState_; }
    std::uint32_t getCounter() const { return counter_; }
    std::uint32_t getSetCounter() const { return setCounter_; }
    bool isRocketShown() const;

protected:
    void setUp() override;

private:
    struct Level {
        BattleClip::Frames idleBack, idleFront, fireBack, fireFront, set;
    };
    const Level* current() const;
    static std::vector<Level>& levels();
    void show(platform::Image& image, const BattleClip::Frames& frames, std::size_t index);

    std::shared_ptr<platform::Image> back_, set_, front_;
    std::uint32_t animState_ = IDLE;
    std::uint32_t counter_ = 0;
    std::uint32_t setCounter_ = 0;
};

}  // namespace td::game::towers::gun
