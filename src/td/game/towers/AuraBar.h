#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
}
namespace td::parser {
class AuraTemplate;
}

namespace td::game::towers {

// The row of bonus icons over a tower: damage, rate, range and the killer bonus's extra speed,
// half size, centred on the bar's origin without gaps.
class AuraBar : public platform::Sprite {
public:
    static constexpr float SPACE = 0;
    // The width of the battle's aura icons, which the menu's stand-ins are drawn at.
    static constexpr float MENU_ICON_SIZE = 22;
    static constexpr std::size_t DAMAGE = 0, RATE = 1, RANGE = 2, EXTRA_SPEED = 3;

    // The icons come from the tower id's atlas.
    explicit AuraBar(std::uint32_t towerId);

    // Shows the icons of the combined factors above 1, and the extra-speed icon while a killer
    // bonus of `bonusTime` ticks runs.
    void init(const parser::AuraTemplate& aura, std::uint32_t bonusTime = 0);
    // The supply tower's bar: only the range icon.
    void initSupply(const parser::AuraTemplate& aura);
    bool isEmpty() const { return visCounter_ == 0; }
    bool isShown(std::size_t icon) const;
    std::uint32_t getVisCounter() const { return visCounter_; }
    const std::shared_ptr<platform::Image>& getIcon(std::size_t icon) const { return icons_[icon]; }
    void destroy();

private:
    void hideAll();
    void show(std::size_t icon);
    void place();

    std::array<std::shared_ptr<platform::Image>, 4> icons_;
    std::uint32_t visCounter_ = 0;
};

}  // namespace td::game::towers
