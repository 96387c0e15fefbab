#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "td/game/towers/SelectingObject.h"

namespace td::game::mobs {

// The invisible touch box laid over a pickup: any touch that reaches it collects the pickup.
class LootHelper : public towers::SelectingObject {
public:
    LootHelper(std::function<void()> func, std::int32_t xOffset, std::int32_t yOffset);
    void handleClick(platform::TouchEvent* event = nullptr) override;
    void destroy() override;

private:
    std::function<void()> func_;
};

// A pickup a dying mob leaves: a short drop, then it lies glinting until it is touched.
class Loot : public towers::SelectingObject {
public:
    static constexpr std::uint32_t LOOT_FPS = 10;
    static constexpr std::uint32_t CYCLE = 26;
    // Frames of the drop and idle sequences, from the loaded pictures; none without them.
    static inline std::uint32_t dropFrames = 0;
    static inline std::uint32_t idleFrames = 0;

    const std::shared_ptr<LootHelper>& getHelper() const { return helper_; }
    void animate() override;
    void handleClick(platform::TouchEvent* event = nullptr) override;
    void release() override;
    void destroy() override;
    bool isDropped() const { return state_; }
    std::uint32_t getValue() const { return value_; }

protected:
    Loot(bool gold, std::int32_t boxX, std::int32_t boxY);
    void setUp() override;
    void start(std::uint32_t value);
    virtual void collect() = 0;

    std::uint32_t value_ = 0;

private:
    bool gold_;
    std::int32_t boxX_, boxY_;
    std::shared_ptr<LootHelper> helper_;
    std::uint32_t idleCounter_ = 0;
    std::uint32_t counter_ = 0;
    bool state_ = false;
};

class Gold : public Loot {
public:
    static constexpr std::int32_t X_OFFSET = -76, Y_OFFSET = -90;
    Gold() : Loot(true, 35, 47) {}
    void initGold(std::uint32_t gold) { start(gold); }
    std::uint32_t getGold() const { return value_; }

protected:
    void collect() override;
};

class Ruby : public Loot {
public:
    static constexpr std::int32_t X_OFFSET = -28, Y_OFFSET = -43;
    Ruby() : Loot(false, -16, 0) {}
    void initRuby(std::uint32_t rubies) { start(rubies); }

protected:
    void collect() override;
};

}  // namespace td::game::mobs
