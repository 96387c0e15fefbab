#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "td/game/BattleClip.h"
#include "td/game/towers/SelectingObject.h"

namespace platform {
class Image;
}

namespace td::game::mobs {

class LootHelper;

// A pickup a dying mob leaves (a gold coin or a ruby): a short drop where it fell, then it
// lies on the field glinting every 2.6 s until the player touches its box. The pickup itself
// takes no touches; its LootHelper box does.
class Loot : public towers::SelectingObject {
public:
    static constexpr std::uint32_t LOOT_FPS = 10;
    // Steps of the lying cycle: the idle frames play once in each, then the first one rests.
    static constexpr std::uint32_t CYCLE = 26;

    // A kind's drop and idle frames: class-wide, filled by the first pickup of the kind made
    // and dropped when its pickups are destroyed at the battle's end.
    struct Frames {
        BattleClip::Frames drop, idle;
    };

    const std::shared_ptr<LootHelper>& getHelper() const { return helper_; }
    void animate() override;
    void handleClick(platform::TouchEvent* event = nullptr) override;
    void release() override;
    void destroy() override;
    // The drop animation has ended: the pickup lies on the field.
    bool isDropped() const { return state_; }
    std::uint32_t getValue() const { return value_; }
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }
    std::uint32_t getCounter() const { return counter_; }
    std::uint32_t getIdleCounter() const { return idleCounter_; }

protected:
    // The kind: its class-wide frames and their names in "pack1", the drop sound, the box
    // offset, and the drop step from which it lies among the ground objects (none: only when
    // the drop ends).
    struct Kind {
        Frames& frames;
        // Empties `frames`; enrolled with the process-wide objects when they are filled.
        void (*clearFrames)();
        std::string_view dropName, idleName, dropSound;
        std::int32_t boxX, boxY;
        std::uint32_t groundStep;
    };
    static constexpr std::uint32_t NEVER = UINT32_MAX;

    explicit Loot(const Kind& kind);
    void setUp() override;
    void start(std::uint32_t value);
    virtual void collect() = 0;

    std::uint32_t value_ = 0;

private:
    void show(const BattleClip::Frames& frames, std::size_t index);

    Kind kind_;
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<LootHelper> helper_;
    std::uint32_t idleCounter_ = 0;
    std::uint32_t counter_ = 0;
    bool state_ = false;
};

}  // namespace td::game::mobs
