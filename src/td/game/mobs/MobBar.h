#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
}

namespace td::game::mobs {

// The row of effect icons over a mob: slowed, healed, poisoned, burning, wounded, armour broken,
// centred on the row's origin. Only the icons shown hang on the bar (and the bar is hidden while
// none is), so a crowd's frame does not walk past hidden ones; an update that shows the same
// icons as the last leaves everything as it stands.
class MobBar : public platform::Sprite {
public:
    static constexpr std::size_t FREEZE = 0, HP = 1, POISON = 2, FIRE = 3, BLOOD = 4, ARMOR = 5;
    static constexpr std::int32_t SPACE = 0;

    explicit MobBar(std::uint32_t id);
    void update(std::int32_t slowTime, std::int32_t poisonTime, std::int32_t fireTime, std::int32_t woundTime,
                std::int32_t undressingTime, bool healing);
    void destroy();

    bool isShown(std::size_t icon) const { return shown_[icon]; }
    std::int32_t getIconX(std::size_t icon) const { return x_[icon]; }
    std::uint32_t getVisCounter() const { return visCounter_; }
    // The icons' widths (their pictures' widths; none without pictures).
    void setIconWidth(std::size_t icon, std::int32_t width) {
        widths_[icon] = width;
        placed_ = false;
    }

private:
    std::array<std::shared_ptr<platform::Image>, 6> icons_;
    std::array<std::int32_t, 6> widths_{};
    std::array<std::int32_t, 6> x_{};
    std::array<bool, 6> shown_{};
    std::uint32_t visCounter_ = 0;
    bool placed_ = false;  // the icons stand as shown_ and widths_ say
};

}  // namespace td::game::mobs
