#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/BattleClip.h"
#include "td/game/maps/Coordinate.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace td::game::towers::gun {

// A tower with a turret that turns toward its target in twelve steps: 0 faces up the screen,
// 3 right, 6 down, 9 left. Between shots it rests on its facing and now and then looks around.
class BaseGun : public Tower {
public:
    static constexpr std::uint32_t DIRECTIONS = 12;
    static constexpr std::uint32_t IDLE_TIMEOUT = 60;

    // A kind's pictures, filled once for the class from the loaded atlas: per level the idle
    // picture and the fire pictures of each direction, and the picture's place.
    struct Tables {
        std::vector<std::array<std::shared_ptr<platform::Texture>, DIRECTIONS>> idle;
        std::vector<std::array<BattleClip::Frames, DIRECTIONS>> fire;
        std::vector<maps::Coordinate> offsets;
        bool filled = false;
        void fill(const std::vector<std::uint32_t>& frameSets, const std::vector<maps::Coordinate>& places);
        void clear();
    };
    // The lower bounds of the cosine of each sector, from the right-hand edge round.
    struct Sector {
        std::int32_t direction;
        double above;  // the cosine must exceed this; the last sector takes the rest
    };

    explicit BaseGun(std::uint32_t id) : Tower(id) {}

    void destroy() override;
    void idle() override;
    void animate() override;
    std::shared_ptr<Shot> createShot(double damage, const std::shared_ptr<IBreakable>& target) override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    // Binds the kind's tables; empty here.
    virtual void initAnimations() {}
    virtual void selectDirection(double mx, double my);

    std::int32_t getDirection() const { return direction_; }
    std::uint32_t getNextDirection() const { return nextDirection_; }
    bool isFiring() const { return fireState_; }
    std::uint32_t getFireCounter() const { return fireCounter_; }
    std::uint32_t getIdleCounter() const { return idleCounter_; }
    void setDirections(std::int32_t direction, std::uint32_t next) {
        direction_ = direction;
        nextDirection_ = next;
    }

    // The sectors of targets below the tower (or level with it) and above it.
    virtual const std::vector<Sector>& below() const;
    virtual const std::vector<Sector>& above() const;
    // The facing of a cosine by the sector tables (targets below the tower, or above).
    static std::int32_t sectorOf(double c, const std::vector<Sector>& sectors);

protected:
    void setUp() override;
    void updateDirection();
    void showIdle();
    // 60 to 120 steps, from the cosmetic stream.
    static std::uint32_t getTimeout();

    Tables* tables_ = nullptr;
    std::shared_ptr<platform::Image> image_;
    std::int32_t direction_ = 4;
    std::uint32_t nextDirection_ = 4;
    bool fireState_ = false;
    std::uint32_t fireCounter_ = 0;
    std::uint32_t idleCounter_ = IDLE_TIMEOUT;
};

}  // namespace td::game::towers::gun
